/*
 * Checks ReadingTheme's program palette without a window: Sepia and Night must give every listed
 * text role at least 7:1 WCAG contrast against its ground in active and inactive windows, Day must
 * hand back the desktop palette unchanged while Night's grounds are dark, and forDesktop must
 * choose Day or Night from the desktop's window colour. The data functions carry themes, groups
 * and roles as ints, which the test functions cast back to their enums.
 */
#include "ReadingTheme.h"
#include "support/Contrast.h"

#include <QPalette>
#include <QTest>

// The palette the themes put on the main window and its menus, without a
// window.
class TestProgramPalette : public QObject {
    Q_OBJECT

private slots:
    // Every text the palette draws keeps 7:1 against the ground it is drawn
    // on, in both states of a window.
    void everyTextKeeps7To1_data() {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("ground");
        // Each text role is paired with the ground it is drawn on, so 2 themes × 2 groups × 9
        // pairs give 36 rows; Day is left out because its palette is the desktop's own.
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[]{
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::AlternateBase},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::Link, QPalette::Base},
            {QPalette::LinkVisited, QPalette::Base},
            {QPalette::PlaceholderText, QPalette::Base}};
        for (const ReadingTheme::Kind kind : {ReadingTheme::Kind::Sepia, ReadingTheme::Kind::Night})
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                for (const auto& [text, ground] : pairs)
                    QTest::addRow("%s, group %d, role %d on %d",
                                  qPrintable(ReadingTheme::name(kind)), int(group), int(text),
                                  int(ground))
                        << int(kind) << int(group) << int(text) << int(ground);
    }

    void everyTextKeeps7To1() {
        QFETCH(int, theme);
        QFETCH(int, group);
        QFETCH(int, text);
        QFETCH(int, ground);
        // The desktop palette passed in is one built from white, and the ratio is taken between
        // the two colours programPalette returns for this row's group.
        const QPalette palette =
            ReadingTheme::programPalette(ReadingTheme::Kind(theme), QPalette(Qt::white));
        const double ratio = Contrast::ratio(
            palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(text)),
            palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(ground)));
        // The failing ratio, with two decimals (for example 6.53), becomes the message.
        QVERIFY2(ratio >= 7.0, qPrintable(QString::number(ratio, 'f', 2)));
    }

    // Day is the desktop's palette, untouched; Night is dark throughout.
    void dayIsTheDesktopsNightIsDark() {
        const QPalette desktop(QColor(0x33, 0x66, 0x99));
        QCOMPARE(ReadingTheme::programPalette(ReadingTheme::Kind::Day, desktop), desktop);
        const QPalette night = ReadingTheme::programPalette(ReadingTheme::Kind::Night, desktop);
        // Lightness runs from 0 to 255, so below 64 keeps each ground within roughly the darkest
        // quarter.
        for (const QPalette::ColorRole ground :
             {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase})
            QVERIFY(night.color(ground).lightness() < 64);
    }

    // A reader who has chosen no theme gets Night on a dark desktop.
    void theDesktopsPreference_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<int>("theme");
        QTest::newRow("light desktop") << QColor(0xEF, 0xEF, 0xEF) << int(ReadingTheme::Kind::Day);
        QTest::newRow("dark desktop") << QColor(0x2D, 0x2D, 0x2D) << int(ReadingTheme::Kind::Night);
    }

    void theDesktopsPreference() {
        QFETCH(QColor, window);
        QFETCH(int, theme);
        // Only the Window colour is set and it alone differs between the rows, from lightness 239
        // for the light desktop to 45 for the dark one.
        QPalette desktop;
        desktop.setColor(QPalette::Window, window);
        QCOMPARE(int(ReadingTheme::forDesktop(desktop)), theme);
    }
};

// Runs under a QCoreApplication, since no widget is made.
QTEST_GUILESS_MAIN(TestProgramPalette)
#include "tst_programpalette.moc"
