/*
 * Drives the main window through its reading themes and checks what the user would see. Each case
 * opens a window in init and closes it in cleanup. A theme is chosen by invoking its command
 * through choose, and pageTheme reads back the page's data-reading-theme attribute, so cases wait
 * on that attribute before they measure. The contrast case walks the visible text runs with
 * injected script, grabs the painted page once two grabs agree, and compares each run's computed
 * colour with the commonest painted colour in its box. Other cases grab widget pixels, reopen the
 * window to test persistence, and render a printed PDF.
 */
#include "BrowserView.h"
#include "ChapterInfoPage.h"
#include "CommandBars.h"
#include "DivisionCommandIds.h"
#include "frmInfo.h"
#include "frmLangSettings.h"
#include "QuranReader.h"
#include "ReadingTheme.h"
#include "ResultMarkup.h"
#include "support/Contrast.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "ThemeCommandIds.h"
#include "xpFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <cmath>
#include <memory>

namespace {

// Every run of text on screen: its colour and the box of its text, in the
// page's pixels.
const char kTexts[] = R"JS(
(function () {
  var found = [];
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (var node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.data.trim() === '') continue;
    var element = node.parentElement;
    var style = getComputedStyle(element);
    if (style.visibility !== 'visible' || style.display === 'none') continue;
    var range = document.createRange();
    range.selectNodeContents(node);
    var box = range.getClientRects()[0];
    if (!box || box.width < 4 || box.height < 4 || box.bottom <= 0 || box.top >= innerHeight ||
        box.right <= 0 || box.left >= innerWidth) continue;
    found.push([element.tagName + '.' + element.className + ' "' + node.data.trim().slice(0, 16) + '"',
                style.color, box.left, box.top, box.width, box.height]);
  }
  return found;
})()
)JS";

// Strips the rgba( and rgb( prefixes and the closing bracket, then splits on commas: "rgb(12, 34,
// 56)" gives "12", " 34" and " 56", trimmed to QColor(12, 34, 56); fewer than three parts give an
// invalid QColor.
QColor cssColour(const QString& css) {
    // "rgb(r, g, b)" as the engine computes it.
    const QStringList parts = QString(css)
                                  .remove(QLatin1String("rgba("))
                                  .remove(QLatin1String("rgb("))
                                  .remove(QLatin1Char(')'))
                                  .split(QLatin1Char(','));
    return parts.size() >= 3 ? QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(),
                                      parts[2].trimmed().toInt())
                             : QColor();
}

// The background under a run of text as painted: the commonest colour of
// its box (the letters cover the lesser part of it).
QColor backgroundIn(const QImage& image, QRect box) {
    // Clipping keeps pixel() inside the image when a run's box reaches past the grab; a box wholly
    // outside leaves counts empty, so best stays 0 and the result is black.
    box = box.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y) & 0xF8F8F8];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// What falls short of 7:1 on the page in view; empty when nothing does.
// The engine paints on its own time, so the page is grabbed until two
// grabs agree.
QStringList shortOfContrast(BrowserView* view, int* measured) {
    // A first wait lets the engine start painting; then up to 20 more grabs 150 ms apart follow,
    // stopping once one equals the previous, so at most about 3.2 seconds pass before the last
    // grab is used as it is.
    QTest::qWait(200);
    QImage image = view->grab().toImage();
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(150);
        const QImage again = view->grab().toImage();
        if (again == image)
            break;
        image = again;
    }
    // RGB32 gives backgroundIn opaque pixel values whatever format the grab came in.
    image = image.convertToFormat(QImage::Format_RGB32);
    // Each entry the script returns is a label, the computed colour, then left, top, width and
    // height in CSS pixels.
    const auto answer = view->runScript(QString::fromLatin1(kTexts));
    QStringList faults;
    // No script result is reported as a fault rather than as an empty list, so a page that never
    // answered cannot pass.
    if (!answer)
        return {QStringLiteral("no answer from the page")};
    // The script's boxes are in CSS pixels and the grab in widget pixels, so each edge is scaled
    // by the zoom: at 1.25 a box at 10, 20 sized 100 x 16 becomes 13, 25 sized 125 x 20.
    const double zoom = view->zoomFactor();
    *measured = 0;
    for (const QVariant& entry : answer->toList()) {
        const QVariantList v = entry.toList();
        const QRect box(qRound(v[2].toDouble() * zoom), qRound(v[3].toDouble() * zoom),
                        qRound(v[4].toDouble() * zoom), qRound(v[5].toDouble() * zoom));
        const QColor text = cssColour(v[1].toString());
        const QColor background = backgroundIn(image, box);
        const double ratio = Contrast::ratio(text, background);
        // Every run measured is counted, passing or not, so the caller can demand that enough text
        // was seen.
        ++*measured;
        // The background is read off the painted page, to 3 bits less per channel.
        if (ratio < 6.9)
            faults << QStringLiteral("%1: %2 on %3 is %4:1")
                          .arg(v[0].toString(), text.name(), background.name())
                          .arg(ratio, 0, 'f', 2);
    }
    return faults;
}

} // namespace

// The reading themes on the real pages with the real engine.
class TestThemes : public MainWindowFixture {
    Q_OBJECT

    static constexpr QSize kWindow{1100, 780};

    // Invokes the command through the window's command handler, the path the menu uses; the cases
    // then check the menu's checked state and the stored setting.
    void choose(int id) { w_->CBar_CommandInvoked(menuItem(id)); }
    // Gives an empty string when the script yields no answer, so QTRY_COMPARE keeps retrying until
    // the page reports the theme.
    QString pageTheme(BrowserView* view) {
        const auto answer = view->runScript(
            QStringLiteral("document.documentElement.getAttribute('data-reading-theme')"));
        return answer ? answer->toString() : QString();
    }

private slots:
    void init() { openWindow(kWindow); }
    void cleanup() { closeWindow(); }

    // Crosses the three themes with the four pages, twelve rows named like "Night, sura".
    void everyPageKeepsItsTextAt7To1_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("page");
        for (const char* theme : {"Day", "Sepia", "Night"}) {
            for (const char* page : {"start", "sura", "information", "results"})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2").arg(QLatin1String(theme), QLatin1String(page))))
                    << QString::fromLatin1(theme) << QString::fromLatin1(page);
        }
    }
    void everyPageKeepsItsTextAt7To1() {
        QFETCH(QString, theme);
        QFETCH(QString, page);
        // The command id is Day plus the theme's ReadingTheme value, so the theme commands must be
        // numbered in ReadingTheme's order starting at Day.
        choose(ThemeCommandId::Day + int(ReadingTheme::fromName(theme)));
        BrowserView* view = w_->browser();
        // Owns the information window for the information and results rows, keeping its browser
        // alive until the end of the case while it is measured.
        std::unique_ptr<frmInfo> info;
        if (page == QLatin1String("start")) {
            w_->reader().showStartPage();
            QVERIFY(view->waitForLoad());
        } else if (page == QLatin1String("sura")) {
            // Part 3 begins at 2:253: a mark, the current verse and its neighbours.
            choose(DivisionCommandId::PartPopup + 3);
            // Waits until a division mark is in the page, showing the part's sura page has been
            // written.
            QTRY_VERIFY(
                view->runScript(QStringLiteral(
                                    "document.querySelectorAll('span.division-mark').length > 0"))
                    ->toBool());
        } else {
            // The information and results rows each show their page in a separate information
            // window, whose browser is then the view measured.
            info = std::make_unique<frmInfo>(*context_, w_.get());
            info->resize(900, 700);
            info->show();
            if (page == QLatin1String("information")) {
                const auto body =
                    ChapterInfoPage::bodyFor(context_->library(1), QStringLiteral("2"));
                QVERIFY(body);
                info->showPage(QStringLiteral("INFO.HTML"), *body);
            } else {
                const QList<ResultMarkup::Result> results{
                    {QStringLiteral("002- Al-Baqara 2 : 255"),
                     QStringLiteral("Allah! There is no God save Him, the Alive, the Eternal.")},
                    {QStringLiteral("003- Aal-i-Imraan 3 : 2"),
                     QStringLiteral("Allah! There is no God save Him, the Alive, the Eternal.")}};
                info->showPage(QStringLiteral("SEARCH.HTML"),
                               ResultMarkup::report(QStringLiteral("eternal"), results));
            }
            view = info->WebBrowser1;
            QVERIFY(view->waitForLoad());
        }
        // Measuring before the attribute names the chosen theme could measure the previous theme's
        // colours.
        QTRY_COMPARE(pageTheme(view), theme);
        int measured = 0;
        const QStringList faults = shortOfContrast(view, &measured);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // At least two runs must have been measured, so a blank or unloaded page cannot pass with
        // no faults.
        QVERIFY(measured >= 2);
    }

    // Chooses Night, checks that Night is checked and Day is not, then reopens the window; the
    // stored setting, the menu, the reopened page and a newly shown sura must all still carry
    // Night.
    void theThemeSurvivesARestart() {
        choose(ThemeCommandId::Night);
        QVERIFY(menuItem(ThemeCommandId::Night)->Checked());
        QVERIFY(!menuItem(ThemeCommandId::Day)->Checked());
        QTRY_COMPARE(pageTheme(w_->browser()), QStringLiteral("Night"));
        reopenWindow(kWindow);
        QCOMPARE(context_->settings().text(Setting::Theme), QStringLiteral("Night"));
        QVERIFY(menuItem(ThemeCommandId::Night)->Checked());
        QTRY_COMPARE(pageTheme(w_->browser()), QStringLiteral("Night"));
        QVERIFY(w_->reader().showSura(1));
        QTRY_COMPARE(pageTheme(w_->browser()), QStringLiteral("Night"));
    }

    // At night the main window has no light panel: its tree, its tool bar
    // and its open menus hold no light area larger than 2 % of them (light
    // text is not an area: an 8 x 8 block counts only when all of it is
    // light).  Day gives the desktop's colours back.
    void theMainWindowIsDarkAtNight_data() {
        // One row for each part of the window measured.
        QTest::addColumn<QString>("part");
        for (const char* part : {"sura tree", "tool bar", "open menu", "status bar"})
            QTest::newRow(part) << QString::fromLatin1(part);
    }

    void theMainWindowIsDarkAtNight() {
        QFETCH(QString, part);
        choose(ThemeCommandId::Night);
        QWidget* shown = nullptr;
        if (part == QLatin1String("sura tree")) {
            shown = w_->treePane();
        } else if (part == QLatin1String("tool bar")) {
            shown = w_->findChild<QToolBar*>();
        } else if (part == QLatin1String("status bar")) {
            shown = w_->statusBar();
        } else {
            // The menu bar's first menu is popped up near the window's top-left corner, so it
            // shows as its own window and can be grabbed.
            QMenu* file = w_->menuBar()->actions().first()->menu();
            file->popup(w_->mapToGlobal(QPoint(10, 30)));
            shown = file;
        }
        QVERIFY(shown);
        // Each part, a popped-up menu included, must be exposed before its palette and pixels mean
        // anything.
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        // Window-colour lightness below 64 of 255 shows that the Night palette has reached the
        // widget; WAIT_VERIFY retries until it does.
        WAIT_VERIFY(shown->palette().color(QPalette::Window).lightness() < 64);
        const QImage grab = shown->grab().toImage();
        constexpr int kBlock = 8;
        qsizetype lightBlocks = 0, blocks = 0;
        // Only whole 8 x 8 blocks count, so a strip narrower than 8 pixels at the right or bottom
        // is ignored. A 100 x 30 grab gives 12 x 3 = 36 blocks; 2 % of 36 is 0.72, so one light
        // block fails it.
        for (int top = 0; top + kBlock <= grab.height(); top += kBlock)
            for (int left = 0; left + kBlock <= grab.width(); left += kBlock) {
                ++blocks;
                bool light = true;
                // The loops stop at the first pixel with lightness 180 or less, so a block is
                // light only when all 64 of its pixels are above 180.
                for (int y = top; light && y < top + kBlock; ++y)
                    for (int x = left; light && x < left + kBlock; ++x)
                        light = QColor(grab.pixel(x, y)).lightness() > 180;
                lightBlocks += light;
            }
        // The max guards the division when the grab is smaller than one block; the share is then
        // 0.
        const double share = double(lightBlocks) / std::max<qsizetype>(blocks, 1);
        QVERIFY2(share < 0.02, qPrintable(QString::number(share * 100, 'f', 1) + " % light"));
        // A popped-up menu is closed before the theme changes back.
        if (auto* menu = qobject_cast<QMenu*>(shown))
            menu->hide();

        // Back on Day, the widget's window colour must equal the application palette's, showing
        // Night's palette was taken off and not replaced by another.
        choose(ThemeCommandId::Day);
        WAIT_COMPARE(shown->palette().color(QPalette::Window),
                     QApplication::palette().color(QPalette::Window));
    }

    // Chosen in the settings window, stored on OK, on the page at once.
    void theSettingsWindowChoosesTheTheme() {
        QVERIFY(w_->reader().showSura(2));
        frmLangSettings window(*context_, w_.get());
        // Day is expected as the theme before this case makes any choice.
        QCOMPARE(window.cmbTheme->currentText(), QStringLiteral("Day"));
        QCOMPARE(window.cmbTheme->accessibleName(), QStringLiteral("Reading theme:"));
        window.cmbTheme->setCurrentIndex(window.cmbTheme->findText(QStringLiteral("Sepia")));
        // OK stores the choice; the setting, the page attribute and the menu's check mark must all
        // follow it.
        window.cmdOK->click();
        QCOMPARE(context_->settings().text(Setting::Theme), QStringLiteral("Sepia"));
        QTRY_COMPARE(pageTheme(w_->browser()), QStringLiteral("Sepia"));
        QVERIFY(menuItem(ThemeCommandId::Sepia)->Checked());
    }

    // Paper is Day: the sura page printed under Night is light with dark text.
    void aPagePrintedUnderNightIsDay() {
        choose(ThemeCommandId::Night);
        QVERIFY(w_->reader().showSura(112));
        QTRY_COMPARE(pageTheme(w_->browser()), QStringLiteral("Night"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("night.pdf"));
        // The PDF is written inside the temporary folder, which is removed with dir at the end of
        // the case.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The spy is made before printing starts so the finished signal cannot be missed; the
        // signal's second argument reports success.
        QSignalSpy done(w_->browser()->page(), &QWebEnginePage::pdfPrintingFinished);
        w_->browser()->printTo(&printer);
        QVERIFY(done.wait(60000));
        QVERIFY(done.first().at(1).toBool());
        QProcess render;
        // Renders only the first page, at 40 dpi, to PNG files named from the "page" prefix; the
        // low resolution keeps the pixel count small.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                      QStringLiteral("1"), pdf, dir.filePath(QStringLiteral("page"))});
        // When the renderer cannot be started the case is skipped rather than failed.
        if (!render.waitForStarted())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QVERIFY(render.waitForFinished(60000));
        QImage page;
        // Loads each matching PNG in turn; with only the first page rendered, the one file found
        // is what gets measured.
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("page*.png")}))
            page.load(dir.filePath(name));
        QVERIFY(!page.isNull());
        // Grey above 230 counts as light paper and below 100 as dark ink; grey in between counts
        // as neither.
        int light = 0, dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const int grey = qGray(page.pixel(x, y));
                light += grey > 230 ? 1 : 0;
                dark += grey < 100 ? 1 : 0;
            }
        // More than three quarters of the pixels must be light, which a page printed with the
        // Night ground would not give, and dark > 0 shows that text was printed at all.
        QVERIFY2(light > page.width() * page.height() * 3 / 4,
                 qPrintable(QStringLiteral("%1 of %2 pixels light")
                                .arg(light)
                                .arg(page.width() * page.height())));
        QVERIFY(dark > 0);
    }
};

MIRAVEL_GUI_TEST_MAIN(TestThemes)
#include "tst_themes.moc"
