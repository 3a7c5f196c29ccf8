#include "ReadingTheme.h"

#include "PageScript.h"

namespace ReadingTheme {

namespace {

// The colours of one theme.  Every text colour stays 7:1 or more against
// the background it stands on.
struct Palette {
    const char* background;
    const char* text;      // the verse texts
    const char* secondary; // translations, the opening line, the basmala
    const char* accent;    // headings of the result and information pages, marks
    const char* highlight; // the words found
    const char* olive;     // the start page's verse
    const char* tab;       // the label under every verse, white on it
    const char* current;   // the label of the current verse, white on it
};

constexpr Palette kDay{"#FFFFFF", "#333333", "#4D4D4D", "#2A4D6E",
                       "#B00000", "#4F5A1F", "#2E4A62", "#1A4FA0"};
constexpr Palette kSepia{"#F4ECD8", "#3B2F1E", "#4A3B28", "#2A4560",
                         "#8B0000", "#3F4A1A", "#4A3B28", "#1A4FA0"};
constexpr Palette kNight{"#121212", "#E6E6E6", "#C8C8C8", "#9FC3E6",
                         "#FF8A80", "#B8C77A", "#2E4A62", "#1A4FA0"};

const Palette& paletteOf(Kind kind) {
    switch (kind) {
    case Kind::Sepia:
        return kSepia;
    case Kind::Night:
        return kNight;
    case Kind::Day:
        break;
    }
    return kDay;
}

// Rules for every page kind; the prefix outweighs the templates' own rules,
// whichever comes first.  The verse label keeps its tab as a solid block
// under its number (the picture under it would leave white text too faint):
// the theme gives the colours, the sura page's sheet puts them on the label.
QString rulesFor(const Palette& p) {
    const QString rules = QStringLiteral(R"CSS(
:root[data-reading-theme], :root[data-reading-theme] body { background-color: %1; }
:root[data-reading-theme] body { color: %2; }
:root[data-reading-theme] .main, :root[data-reading-theme] .Trans[dir=rtl] { color: %2; }
:root[data-reading-theme] .Trans, :root[data-reading-theme] .basmala,
:root[data-reading-theme] .style2 { color: %3; }
:root[data-reading-theme] .style6, :root[data-reading-theme] .top,
:root[data-reading-theme] .loading, :root[data-reading-theme] span.division-note { color: %4; }
:root[data-reading-theme] .Hilight { color: %5; }
:root[data-reading-theme] .verse, :root[data-reading-theme] .olive { color: %6; }
/* The verse labels' tab and the current verse's: the sura page sets them. */
:root[data-reading-theme] { --miravel-label-tab: %7; --miravel-label-current: %8; }
)CSS");
    return rules.arg(QLatin1String(p.background), QLatin1String(p.text), QLatin1String(p.secondary),
                     QLatin1String(p.accent), QLatin1String(p.highlight), QLatin1String(p.olive),
                     QLatin1String(p.tab), QLatin1String(p.current));
}

const char kApply[] = R"JS(
(function (theme, sheet) {
  var root = document.documentElement;
  if (!root) return false;
  root.setAttribute('data-reading-theme', theme);
  var style = document.getElementById('miravel-reading-theme');
  if (!style) {
    style = document.createElement('style');
    style.id = 'miravel-reading-theme';
    (document.head || root).appendChild(style);
  }
  style.textContent = sheet;
  return true;
})(%1, %2)
)JS";

} // namespace

QList<Kind> all() {
    return {Kind::Day, Kind::Sepia, Kind::Night};
}

QString name(Kind kind) {
    switch (kind) {
    case Kind::Sepia:
        return QStringLiteral("Sepia");
    case Kind::Night:
        return QStringLiteral("Night");
    case Kind::Day:
        break;
    }
    return QStringLiteral("Day");
}

Kind fromName(const QString& text) {
    for (const Kind kind : all()) {
        if (text.trimmed().compare(name(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return Kind::Day;
}

QString styleSheet(Kind kind) {
    // Paper is always Day; the screen shows the theme.
    QString sheet = rulesFor(kDay);
    if (kind != Kind::Day) {
        sheet +=
            QStringLiteral("@media screen {\n") + rulesFor(paletteOf(kind)) + QStringLiteral("}\n");
    }
    // At night the scroll bars are dark too, the dotted separators and the
    // rule between verses (pictures on white) are turned to light on dark.
    if (kind == Kind::Night)
        sheet += QStringLiteral("@media screen {\n"
                                ":root[data-reading-theme] { color-scheme: dark; }\n"
                                // The results' heading stands on its light picture.
                                ":root[data-reading-theme] .top { color: #1F3F5F; }\n"
                                ":root[data-reading-theme] p.Trans img, :root[data-reading-theme] "
                                "p.tE img { filter: invert(1) hue-rotate(180deg); }\n"
                                "}\n");
    return sheet;
}

QString applyScript(Kind kind) {
    return QString::fromLatin1(kApply).arg(PageScript::literal(name(kind)),
                                           PageScript::literal(styleSheet(kind)));
}

PanelColours panelColours(Kind kind) {
    switch (kind) {
    case Kind::Sepia:
        return {QColor(0xF4ECD8), QColor(0x3B2F1E), QColor(0xE8DCC0), QColor(0x3B2F1E)};
    case Kind::Night:
        return {QColor(0x1E1E1E), QColor(0xE6E6E6), QColor(0x2A2A2A), QColor(0xE6E6E6)};
    case Kind::Day:
        break;
    }
    return {};
}

QPalette programPalette(Kind kind, const QPalette& desktop) {
    if (kind == Kind::Day)
        return desktop;
    const PanelColours colours = panelColours(kind);
    const bool night = kind == Kind::Night;
    // The highlight and the links are the theme's own: the desktop's blue
    // is too dark on a night ground and too light for white text on sepia.
    const QColor highlight = night ? QColor(0x1F4E79) : QColor(0x5E4520);
    const QColor link = night ? QColor(0x8AB4F8) : QColor(0x5A3A00);
    const QColor visited = night ? QColor(0xD7AEFB) : QColor(0x6B2E5A);
    const QColor button = night ? QColor(0x333333) : QColor(0xE0D2B2);
    const QColor muted = night ? QColor(0xB4B4B4) : QColor(0x5C4A30);
    QPalette palette(desktop);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, colours.window);
        palette.setColor(group, QPalette::WindowText, colours.windowText);
        palette.setColor(group, QPalette::Base, colours.base);
        palette.setColor(group, QPalette::AlternateBase, colours.window);
        palette.setColor(group, QPalette::Text, colours.text);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, colours.windowText);
        palette.setColor(group, QPalette::BrightText, colours.text);
        palette.setColor(group, QPalette::ToolTipBase, colours.window);
        palette.setColor(group, QPalette::ToolTipText, colours.windowText);
        palette.setColor(group, QPalette::PlaceholderText, muted);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, link);
        palette.setColor(group, QPalette::LinkVisited, visited);
        palette.setColor(group, QPalette::Light, button.lighter(130));
        palette.setColor(group, QPalette::Midlight, button.lighter(115));
        palette.setColor(group, QPalette::Mid, button.darker(130));
        palette.setColor(group, QPalette::Dark, button.darker(160));
        palette.setColor(group, QPalette::Shadow, night ? Qt::black : QColor(0x3B2F1E));
    }
    // Greyed-out texts stay readable but are set apart from the rest.
    palette.setColor(QPalette::Disabled, QPalette::Window, colours.window);
    palette.setColor(QPalette::Disabled, QPalette::Base, colours.window);
    palette.setColor(QPalette::Disabled, QPalette::Button, button);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, night ? QColor(0x8C8C8C) : QColor(0x8A7A5E));
    return palette;
}

Kind forDesktop(const QPalette& desktop) {
    return desktop.color(QPalette::Window).lightness() < 128 ? Kind::Night : Kind::Day;
}

} // namespace ReadingTheme
