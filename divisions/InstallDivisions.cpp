/*
 * Adds the Qur'an's divisions to each main window: Go menu entries for parts, hizb quarters and
 * pages, a status-bar panel naming where the top verse stands, and part, quarter and prostration
 * marks on every sura page shown. One Divisions object per window, a child of that window, keeps
 * its handlers, and each handler runs only while the object lives. The division table is taken
 * from the source the first time anything needs it; when none comes, the entries are disabled. The
 * top-verse watch drives showTop, which updates the panel and renames the quarter entries for the
 * part on screen.
 */
#include "InstallDivisions.h"

#include "AppContext.h"
#include "BrowserView.h"
#include "CommandBars.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "DivisionCommandIds.h"
#include "DivisionMarks.h"
#include "DivisionTable.h"
#include "frmGoToPage.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "SubsystemHost.h"
#include "SuraPage.h"
#include "TopVerseWatch.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace {

using namespace DivisionCommandId;
using C = CommandCaption;

// After "Go to Verse" (4), before "Settings" (5), which stays last: rows
// of one place keep the order they were added in, and the go-to row is
// added before these.
constexpr int kMenuPlace = 4;

// Row ids follow a pattern the handlers rely on: part n is PartPopup + n (1..30) and quarter entry
// k is QuarterPopup + k (1..8).
void addDivisionRows(CommandTable& table) {
    CommandRow parts = CommandRow::popup(PartPopup, C::text(QStringLiteral("&Part")), kMenuPlace);
    parts.menuParent = CommandId::GoPopup;
    parts.menuGroup = true;
    table.addRow(parts);
    for (int part = 1; part <= DivisionTable::kParts; ++part)
        table.addRow(CommandRow::item(PartPopup, part, PartPopup + part,
                                      C::text(DivisionNames::part(part))));
    CommandRow quarters =
        CommandRow::popup(QuarterPopup, C::text(QStringLiteral("Hizb &Quarter")), kMenuPlace);
    quarters.menuParent = CommandId::GoPopup;
    table.addRow(quarters);
    // The eight quarter entries start captioned for part 1 (quarters 1..8). nameQuarters
    // recaptions them once another part is on screen, e.g. part 3 gives quarters 17..24.
    for (int k = 1; k <= 8; ++k)
        table.addRow(CommandRow::item(QuarterPopup, k, QuarterPopup + k,
                                      C::text(DivisionNames::quarter(k))));
    table.addRow(CommandRow::item(CommandId::GoPopup, kMenuPlace, GoToPage,
                                  C::text(QStringLiteral("Pag&e..."))));
    table.addRow(CommandRow::item(CommandId::GoPopup, kMenuPlace, NextPart,
                                  C::text(QStringLiteral("&Next Part")), true,
                                  QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_PageDown)));
    table.addRow(CommandRow::item(CommandId::GoPopup, kMenuPlace, PreviousPart,
                                  C::text(QStringLiteral("P&revious Part")), false,
                                  QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_PageUp)));
    table.addRow(CommandRow::item(CommandId::GoPopup, kMenuPlace, NextPage,
                                  C::text(QStringLiteral("Ne&xt Page")), false,
                                  QKeySequence(Qt::ALT | Qt::Key_PageDown)));
    table.addRow(CommandRow::item(CommandId::GoPopup, kMenuPlace, PreviousPage,
                                  C::text(QStringLiteral("Previo&us Page")), false,
                                  QKeySequence(Qt::ALT | Qt::Key_PageUp)));
}

// The divisions of one main window: its entries' handlers, the panel and
// the marks.
class Divisions : public QObject {
public:
    // The rows are added before their handlers are set. The object is parented to the main window,
    // so it goes when the window does.
    Divisions(SubsystemHost& host, DivisionSource source)
        : QObject(host.mainWindow), context_(host.context), reader_(host.reader), view_(host.view),
          owner_(host.mainWindow), source_(std::move(source)) {
        CommandTable& commands = context_.commands();
        addDivisionRows(commands);
        for (int part = 1; part <= DivisionTable::kParts; ++part)
            commands.setHandler(
                PartPopup + part, guarded([this, part] {
                    goTo([part](const DivisionTable& t) { return t.partStart(part); });
                }));
        for (int k = 1; k <= 8; ++k)
            commands.setHandler(
                QuarterPopup + k, guarded([this, k] {
                    // k counts within the part on screen: part 3, k 2 gives quarter (3 - 1) * 8 +
                    // 2 = 18. Without a top verse the part is 1.
                    const int quarter = (partOnScreen() - 1) * 8 + k;
                    goTo([quarter](const DivisionTable& t) { return t.quarterStart(quarter); });
                }));
        commands.setHandler(GoToPage, guarded([this] { askPage(); }));
        commands.setHandler(NextPart, guarded([this] { stepPart(+1); }));
        commands.setHandler(PreviousPart, guarded([this] { stepPart(-1); }));
        commands.setHandler(NextPage, guarded([this] { stepPage(+1); }));
        commands.setHandler(PreviousPage, guarded([this] { stepPage(-1); }));
        // The command bars come later, through this extender; the QPointer keeps a late call from
        // touching a Divisions that is gone.
        commands.addMenuExtender([self = QPointer<Divisions>(this)](CommandBars* bars) {
            if (self)
                self->bars_ = bars;
        });

        addPanel(&host.statusBar);
        watch_ = &host.page.topVerseWatch();
        connect(watch_, &TopVerseWatch::topVerseChanged, this, &Divisions::showTop);
        // A new sura gets its marks first, then the watch is refreshed, so the panel reads the new
        // page.
        connect(&reader_, &QuranReader::suraShown, this, [this, &page = host.page](int sura) {
            if (const DivisionTable* t = table())
                DivisionMarks::place(page, sura, t->marksOfSura(sura));
            watch_->refresh();
        });
        // The start page has no verse: the panel empties and top_ clears, so the quarter entries
        // fall back to part 1.
        connect(&reader_, &QuranReader::startPageShown, this, [this] { showTop(std::nullopt); });
    }

private:
    // The command table outlives the window (a test opens another on the
    // same context): a handler of a window that is gone does nothing.
    CommandTable::Handler guarded(std::function<void()> act) {
        // Each handler holds a QPointer, not the object, so calling it after the window closed is
        // a no-op.
        return [self = QPointer<QObject>(this), act = std::move(act)](CommandBarControl*) {
            if (self)
                act();
        };
    }

    // The table, read when first needed; without one, the entries are
    // disabled.
    const DivisionTable* table() {
        // loaded_ makes the source run once even when it answers null, so a failed table is not
        // read again and the entries are disabled once.
        if (!loaded_) {
            loaded_ = true;
            table_ = source_ ? source_() : nullptr;
            if (!table_)
                disableEntries();
        }
        return table_;
    }

    void disableEntries() {
        // Before the command bars arrive there is nothing to disable.
        if (!bars_)
            return;
        for (const int id : std::initializer_list<int>{PartPopup, QuarterPopup, GoToPage, NextPart,
                                                       PreviousPart, NextPage, PreviousPage}) {
            if (CommandBarControl* control = bars_->ActiveMenuBar()->FindControl(id))
                control->setEnabled(false);
        }
    }

    void addPanel(QStatusBar* bar) {
        panel_ = new QLabel(bar);
        panel_->setObjectName(QStringLiteral("divisionPanel"));
        // The width is measured on the highest number of each division, so the panel can hold any
        // place it will name.
        panel_->setMinimumWidth(panel_->fontMetrics().horizontalAdvance(
            DivisionNames::whereAmI({30, 240, 7, 556, 604, false}) + QStringLiteral("  ")));
        bar->addWidget(panel_);
    }

    // The verse the reader is at: the one at the top of the view, else the
    // current verse; nothing on a page without verses.
    std::optional<VerseRef> whereReaderIs() const {
        std::optional<VerseRef> place = reader_.placeOnScreen();
        if (!place)
            place = view_.currentVerse();
        if (!place)
            return std::nullopt;
        // Only the sura and verse of the place are kept.
        return VerseRef{place->sura, place->verse};
    }

    std::optional<VerseDivisions> divisionsHere() {
        const DivisionTable* t = table();
        const auto here = whereReaderIs();
        // Nothing when either the table or the reader's place is missing.
        return t && here ? t->at(*here) : std::nullopt;
    }

    int partOnScreen() const { return top_ ? top_->part : 1; }

    void goTo(const std::function<std::optional<VerseRef>(const DivisionTable&)>& find) {
        const DivisionTable* t = table();
        if (!t)
            return;
        // When find answers nothing, the view stays where it is.
        if (const auto verse = find(*t))
            view_.goToVerse(VerseRef{verse->sura, verse->verse});
    }

    // From the start page, the next part or page is the first.
    void stepPart(int step) {
        const auto here = divisionsHere();
        // At part 5, Next gives 6 and Previous gives 4. On the start page, where there are no
        // divisions, Next gives 1 and Previous gives 0, which is outside 1..30.
        const int part = here ? here->part + step : (step > 0 ? 1 : 0);
        goTo([part](const DivisionTable& t) { return t.partStart(part); });
    }

    void stepPage(int step) {
        const auto here = divisionsHere();
        const int page = here ? here->page + step : (step > 0 ? 1 : 0);
        goTo([page](const DivisionTable& t) { return t.pageStart(page); });
    }

    void askPage() {
        if (!table())
            return;
        const auto here = divisionsHere();
        // The dialog opens on the page being read, or on page 1 from the start page.
        frmGoToPage dialog(here ? here->page : 1, owner_);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const int page = dialog.page();
        goTo([page](const DivisionTable& t) { return t.pageStart(page); });
    }

    void showTop(std::optional<VerseRef> verse) {
        // Without a verse the table is not consulted, so the start page does not cause it to be
        // read.
        const DivisionTable* t = verse ? table() : nullptr;
        top_ = t ? t->at(*verse) : std::nullopt;
        const QString text = top_ ? DivisionNames::whereAmI(*top_) : QString();
        if (panel_) {
            panel_->setText(text);
            panel_->setAccessibleName(text);
        }
        nameQuarters();
    }

    // The quarter entries name the quarters of the part on screen.
    void nameQuarters() {
        if (!bars_)
            return;
        const int part = partOnScreen();
        // namedPart_ starts at 1, matching the captions addDivisionRows gives, so nothing is
        // recaptioned until the part changes.
        if (part == namedPart_)
            return;
        namedPart_ = part;
        for (int k = 1; k <= 8; ++k) {
            // A quarter entry the active menu bar lacks is skipped.
            if (CommandBarControl* control = bars_->ActiveMenuBar()->FindControl(QuarterPopup + k))
                control->setCaption(DivisionNames::quarter((part - 1) * 8 + k));
        }
    }

    AppContext& context_;
    QuranReader& reader_;
    ReadingView& view_;
    QWidget* owner_;
    DivisionSource source_;
    // The table from source_, read once; null until read or when reading failed.
    const DivisionTable* table_ = nullptr;
    bool loaded_ = false;
    QPointer<CommandBars> bars_;
    QPointer<QLabel> panel_;
    TopVerseWatch* watch_ = nullptr;
    // Divisions of the verse at the top of the view; empty on the start page or without a table.
    std::optional<VerseDivisions> top_;
    // The part whose quarters the quarter entries currently name.
    int namedPart_ = 1;
};

} // namespace

void installDivisions(SubsystemHost& host, DivisionSource source) {
    // The new object is owned by the main window through its QObject parent.
    new Divisions(host, std::move(source));
}

void installDivisions(SubsystemHost& host) {
    // Uses the table of the program's own file, read the first time it is needed.
    installDivisions(host, &DivisionTable::shared);
}
