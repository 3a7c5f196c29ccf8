/*
 * Adds the reading commands (verse stepping, copy verse and zoom) as rows of the context's command
 * table, then binds each one to a handler on the reading view. Every handler is wrapped by onPage,
 * which does nothing once the view is destroyed. After acting, it gives the focus back to the
 * page.
 */
#include "ReadingCommands.h"

#include "AppContext.h"
#include "BrowserView.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "PageZoom.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "SubsystemHost.h"
#include "VerseContextMenu.h"

#include <QPointer>

namespace {

using namespace ReadingCommandId;
using C = CommandCaption;

// After Forward in Tools, after Print in File, before the reading theme in View.
constexpr int kGoPlace = 3;
constexpr int kFilePlace = 3;
constexpr int kViewPlace = 9;

// This differs from CommandRow::item only in setting shortcutOfThePage, and every row in this file
// is built through it.
CommandRow pageKeyRow(int parent, int order, int id, const QString& caption, bool group,
                      const QKeySequence& key) {
    CommandRow row = CommandRow::item(parent, order, id, C::text(caption), group, key);
    row.shortcutOfThePage = true;
    return row;
}

void addReadingRows(CommandTable& table) {
    // The group flag is set only on the first row of each set here: Next Verse in Go and Zoom In
    // in View.
    table.addRow(pageKeyRow(CommandId::GoPopup, kGoPlace, NextVerse, QStringLiteral("Next &Verse"),
                            true, ReadingView::kNextVerseKey));
    table.addRow(pageKeyRow(CommandId::GoPopup, kGoPlace, PreviousVerse,
                            QStringLiteral("Previous V&erse"), false,
                            ReadingView::kPreviousVerseKey));
    // The Copy Verse row uses the same key as the verse context menu's copy command.
    table.addRow(pageKeyRow(CommandId::FilePopup, kFilePlace, CopyVerse,
                            QStringLiteral("&Copy Verse"), false, VerseContextMenu::kCopyVerseKey));
    table.addRow(pageKeyRow(CommandId::ViewPopup, kViewPlace, ZoomIn, QStringLiteral("Zoom &In"),
                            true, QKeySequence(QKeySequence::ZoomIn)));
    table.addRow(pageKeyRow(CommandId::ViewPopup, kViewPlace, ZoomOut, QStringLiteral("Zoom &Out"),
                            false, QKeySequence(QKeySequence::ZoomOut)));
    table.addRow(pageKeyRow(CommandId::ViewPopup, kViewPlace, ActualSize,
                            QStringLiteral("&Actual Size"), false,
                            QKeySequence(Qt::CTRL | Qt::Key_0)));
}

} // namespace

void installReadingCommands(SubsystemHost& host) {
    CommandTable& commands = host.context.commands();
    addReadingRows(commands);
    // The command table outlives the window (a test opens another on the
    // same context): the handler of a window gone does nothing.
    const QPointer<ReadingView> view(&host.view);
    // onPage takes an action on the view and returns the handler the table stores. The control
    // argument the table passes in is ignored.
    const auto onPage = [view](auto act) {
        return [view, act](CommandBarControl*) {
            if (!view)
                return;
            act(*view);
            // The page gets the focus after acting, so page keys work on it at once. When the
            // reader has no view, this step is skipped.
            if (BrowserView* page = view->reader().view())
                page->setFocus(Qt::OtherFocusReason);
        };
    };
    commands.setHandler(NextVerse, onPage([](ReadingView& v) { v.stepVerse(+1); }));
    commands.setHandler(PreviousVerse, onPage([](ReadingView& v) { v.stepVerse(-1); }));
    commands.setHandler(CopyVerse, onPage([](ReadingView& v) { v.copyCurrentVerse(); }));
    commands.setHandler(ZoomIn, onPage([](ReadingView& v) { v.zoom()->zoomIn(); }));
    commands.setHandler(ZoomOut, onPage([](ReadingView& v) { v.zoom()->zoomOut(); }));
    commands.setHandler(ActualSize, onPage([](ReadingView& v) { v.zoom()->reset(); }));
}
