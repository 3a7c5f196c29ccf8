/*
 * Keeps the main window's command rows and turns them into menus, a toolbar, icons and shortcuts
 * on a CommandBars object, and routes a chosen control to its handlers. Rows are added with
 * addRow, where a row at the same place replaces the old one and keeps its position in the list.
 * buildMenus and buildToolBar filter and stably sort the rows by menu or toolbar order, so rows
 * with equal order keep the order they were added in. dispatch runs the fixed handler for the
 * control's identifier, then each dynamic handler that claims that identifier.
 */
#include "CommandTable.h"

#include "AccessKeys.h"
#include "CommandBars.h"

#include <QAction>

#include <algorithm>

namespace {

// Menu rows match on identifier, kind and parent alone; rows without a menu place (menuParent
// negative) must also share toolbarOrder, so one toolbar-only command can stand at two toolbar
// places.
bool samePlace(const CommandRow& a, const CommandRow& b) {
    return a.id == b.id && a.kind == b.kind && a.menuParent == b.menuParent &&
           (a.menuParent >= 0 || a.toolbarOrder == b.toolbarOrder);
}

// Returns pointers into `rows`, which stay valid only while that list is not changed. The stable
// sort keeps ties in list order: two items of order 3 appear in the order they were added.
QList<const CommandRow*> sortedBy(const QList<CommandRow>& rows,
                                  const std::function<bool(const CommandRow&)>& keep,
                                  int CommandRow::*order) {
    QList<const CommandRow*> chosen;
    for (const CommandRow& row : rows) {
        if (keep(row))
            chosen.append(&row);
    }
    std::stable_sort(
        chosen.begin(), chosen.end(),
        [order](const CommandRow* a, const CommandRow* b) { return a->*order < b->*order; });
    return chosen;
}

} // namespace

// Parent 0 puts the popup on the menu bar itself; its toolbar place stays negative, so it never
// becomes a button.
CommandRow CommandRow::popup(int id, CommandCaption caption, int order) {
    CommandRow row;
    row.id = id;
    row.kind = ControlKind::Popup;
    row.caption = std::move(caption);
    row.menuParent = 0;
    row.menuOrder = order;
    return row;
}

// Kind stays the default button, and toolbarOrder stays negative, so the item is in the menus
// only.
CommandRow CommandRow::item(int parent, int order, int id, CommandCaption caption, bool group,
                            QKeySequence shortcut) {
    CommandRow row;
    row.id = id;
    row.caption = std::move(caption);
    row.menuParent = parent;
    row.menuOrder = order;
    row.menuGroup = group;
    row.shortcut = std::move(shortcut);
    return row;
}

// menuParent stays negative, so the button is on the toolbar only; its empty toolbar caption makes
// buildToolBar use `caption`.
CommandRow CommandRow::toggleButton(int order, int id, const QString& caption, bool group,
                                    QKeySequence shortcut) {
    CommandRow row;
    row.id = id;
    row.caption = CommandCaption::text(caption);
    row.shortcut = std::move(shortcut);
    row.toggle = true;
    row.onToolbar(order, {}, group);
    return row;
}

CommandRow& CommandRow::onToolbar(int order, CommandCaption caption, bool group, int style) {
    toolbarOrder = order;
    toolbarCaption = std::move(caption);
    toolbarGroup = group;
    toolbarStyle = style;
    return *this;
}

CommandRow& CommandRow::asToggle() {
    toggle = true;
    return *this;
}

CommandRow& CommandRow::withIcon(const QString& themeName) {
    icon = themeName;
    return *this;
}

// Replacing in place keeps the row's position, which decides its place among rows of equal order
// and which row's icon wins in icons().
void CommandTable::addRow(const CommandRow& row) {
    for (CommandRow& existing : rows_) {
        if (samePlace(existing, row)) {
            existing = row;
            return;
        }
    }
    rows_.append(row);
}

// Only rows with a menu place are searched; the first match is returned. An append in addRow may
// move the list and leave the pointer dangling.
const CommandRow* CommandTable::menuRow(int id, int kind) const {
    for (const CommandRow& row : rows_) {
        if (row.id == id && row.kind == kind && row.menuParent >= 0)
            return &row;
    }
    return nullptr;
}

void CommandTable::setHandler(int id, Handler handler) {
    handlers_.insert(id, std::move(handler));
}

void CommandTable::addMenuExtender(std::function<void(CommandBars*)> extender) {
    menuExtenders_.append(std::move(extender));
}

void CommandTable::setDynamicHandler(std::function<bool(int id)> owns, Handler handler) {
    dynamicHandlers_.append({std::move(owns), std::move(handler)});
}

// The QPointer notices if the fixed handler deleted the control; the dynamic handlers are then
// skipped rather than handed a deleted control.
void CommandTable::dispatch(CommandBarControl* control) const {
    const int id = control->Id();
    const QPointer<CommandBarControl> chosen(control);
    if (const auto handler = handlers_.constFind(id); handler != handlers_.cend() && *handler)
        (*handler)(control);
    const QList<DynamicHandler> dynamics = dynamicHandlers_; // a handler may add one
    for (const DynamicHandler& dynamic : dynamics) {
        if (chosen && dynamic.owns(id) && dynamic.handler)
            dynamic.handler(control);
    }
}

// The first row naming an icon for an identifier wins. For identifier 12 the theme name is looked
// up, with ":/ui/icon-12.png" as fallback.
QMap<int, QIcon> CommandTable::icons() const {
    QMap<int, QIcon> icons;
    for (const CommandRow& row : rows_) {
        if (row.icon.isEmpty() || icons.contains(row.id))
            continue;
        const QIcon bundled(QStringLiteral(":/ui/icon-%1.png").arg(row.id));
        icons.insert(row.id, QIcon::fromTheme(row.icon, bundled));
    }
    return icons;
}

QString CommandTable::captionText(const CommandCaption& caption, const GuiText& guiText) {
    // Without a guiText function even a numbered caption falls back to its fixed words, which are
    // empty for a gui() caption.
    if (caption.number != 0 && guiText)
        return guiText(caption.number);
    return caption.fixed;
}

void CommandTable::buildMenus(CommandBars* bars, const GuiText& guiText) const {
    // The lambda is handed itself as `self` because a lambda cannot name itself; each popup
    // recurses with its own identifier as the parent.
    const auto build = [&](CommandBarControls* controls, int parent, const auto& self) -> void {
        const auto rows = sortedBy(
            rows_, [parent](const CommandRow& row) { return row.menuParent == parent; },
            &CommandRow::menuOrder);
        // All captions of one menu are gathered first so that withAccessKeys can pick keys that
        // differ among the menu bar's headings.
        QStringList captions;
        for (const CommandRow* row : rows)
            captions.append(captionText(row->caption, guiText));
        // Every menu of the menu bar opens with Alt and a key, also those
        // whose caption is shared with a window title and comes without one.
        if (parent == 0)
            captions = AccessKeys::withAccessKeys(captions);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const CommandRow* row = rows.at(i);
            CommandBarControl* control = controls->Add(row->kind, row->id, captions.at(i));
            control->setBeginGroup(row->menuGroup);
            control->setToggle(row->toggle);
            if (row->kind == ControlKind::Popup && control->CommandBar())
                self(control->CommandBar()->Controls(), row->id, self);
        }
    };
    build(bars->ActiveMenuBar()->Controls(), 0, build);
    for (const auto& extend : menuExtenders_)
        extend(bars);
}

CommandBar* CommandTable::buildToolBar(CommandBars* bars, const QString& name,
                                       const GuiText& guiText) const {
    // Every toolbar control is added as a button, whatever the row's kind.
    CommandBar* bar = bars->AddToolBar(name, 0);
    const auto rows = sortedBy(
        rows_, [](const CommandRow& row) { return row.toolbarOrder >= 0; },
        &CommandRow::toolbarOrder);
    for (const CommandRow* row : rows) {
        const CommandCaption& caption =
            row->toolbarCaption.isEmpty() ? row->caption : row->toolbarCaption;
        CommandBarControl* control =
            bar->Controls()->Add(ControlKind::Button, row->id, captionText(caption, guiText));
        control->setBeginGroup(row->toolbarGroup);
        control->setStyle(row->toolbarStyle);
        control->setToggle(row->toggle);
    }
    return bar;
}

void CommandTable::applyShortcuts(CommandBars* bars) const {
    for (const CommandRow& row : rows_) {
        if (row.shortcut.isEmpty())
            continue;
        if (row.menuParent >= 0) {
            if (CommandBarControl* control = bars->ActiveMenuBar()->FindControl(row.id)) {
                // Held to its menu, the item's key never competes with the
                // page's own (two owners of one key would both stay silent).
                if (row.shortcutOfThePage)
                    control->action()->setShortcutContext(Qt::WidgetShortcut);
                control->action()->setShortcut(row.shortcut);
            }
            continue;
        }
        // Rows without a menu place give their shortcut to the control of that identifier on every
        // bar that has one, numbered from 1.
        for (int number = 1; number <= bars->BarCount(); ++number) {
            if (CommandBarControl* control = bars->Bar(number)->FindControl(row.id))
                control->setShortcut(row.shortcut);
        }
    }
}
