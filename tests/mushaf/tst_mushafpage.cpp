#include "AppContext.h"
#include "ArabicScripts.h"
#include "BrowserView.h"
#include "CommandBars.h"
#include "frmLangSettings.h"
#include "frmMain.h"
#include "MushafCommandIds.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// sura -> its verses, from one of the source files of the Arabic text.
QList<QStringList> versesOf(const QString& fileName) {
    QList<QStringList> suras(115);
    QFile file(QStringLiteral(MIRAVEL_DATA_DIR "/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        suras[fields.at(0).toInt()].append(QString::fromUtf8(fields.at(2)));
    }
    return suras;
}

QString sourceOf(const QString& script) {
    return ArabicScripts::isUthmani(script) ? QStringLiteral("quran-arabic-uthmani.tsv")
                                            : QStringLiteral("quran-arabic.tsv");
}

// The Qur'an's paragraphs of the page: their text as the page holds it and
// the number their ornament shows.
const char* const kArabicParagraphs = R"(
(function() {
  var found = [];
  var paragraphs = document.querySelectorAll('p[lang=ar][dir=rtl]:not(#basmala)');
  for (var i = 0; i < paragraphs.length; ++i)
    found.push([paragraphs[i].textContent, paragraphs[i].getAttribute('data-end') || '']);
  return found;
})()
)";

// Every pause mark, and the prostration sign, whose line is not the line of
// the letter before it: "verse:mark" for each.
const char* const kMarksOpeningALine = R"(
(function() {
  var faults = [];
  function isMark(c) { return (c >= 0x06D6 && c <= 0x06DC) || c === 0x06E9; }
  function isSpace(c) { return c === 0x20 || c === 0xA0; }
  var paragraphs = document.querySelectorAll('p[lang=ar][dir=rtl]:not(#basmala)');
  for (var i = 0; i < paragraphs.length; ++i) {
    var p = paragraphs[i];
    var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);
    var letters = [];
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      for (var k = 0; k < node.data.length; ++k)
        letters.push([node, k]);
    }
    var before = null;
    for (var n = 0; n < letters.length; ++n) {
      var c = letters[n][0].data.charCodeAt(letters[n][1]);
      if (isSpace(c)) continue;
      if (isMark(c) && before) {
        var r = document.createRange();
        r.setStart(letters[n][0], letters[n][1]);
        r.setEnd(letters[n][0], letters[n][1] + 1);
        var mark = r.getClientRects()[0];
        r.setStart(before[0], before[1]);
        r.setEnd(before[0], before[1] + 1);
        var letter = r.getClientRects()[0];
        if (mark && letter && mark.top > letter.bottom - 2)
          faults.push(i + ':' + c.toString(16));
      }
      if (!isMark(c)) before = letters[n];
    }
  }
  return faults;
})()
)";

} // namespace

// The Arabic text on the real page as a printed mushaf sets it: letter for
// letter the source in either script and either place of the display
// order, each verse's ornament numbered, no pause mark opening a line at
// any width or zoom, the same size and alignment in either place, and a
// change of script shown at once at the same verse.
class TestMushafPage : public MainWindowFixture {
    Q_OBJECT

    void open(const QString& script, const QString& order) {
        QVERIFY(context_->settings().save(Setting::ArabicScript, script));
        QVERIFY(context_->settings().save(Setting::OrderString, order));
    }

    QVariantList arabicParagraphs() {
        return w_->browser()
            ->runScript(QString::fromLatin1(kArabicParagraphs), 60000)
            .value_or(QVariant())
            .toList();
    }

    void show(int sura) {
        w_->reader().CancelDisplay() = false;
        QVERIFY(w_->reader().showSura(sura));
        QVERIFY(w_->browser()->waitForLoad());
    }

private slots:
    void init() { openWindow(QSize(1280, 900)); }

    void cleanup() { closeWindow(); }

    void everyVerseAsTheSourceHasIt_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("order");
        for (const QString& script : ArabicScripts::all()) {
            for (const char* order : {"1/2/3", "2/1"})
                QTest::newRow(qPrintable(script + QLatin1Char(' ') + QLatin1String(order)))
                    << script << QString::fromLatin1(order);
        }
    }
    void everyVerseAsTheSourceHasIt() {
        QFETCH(QString, script);
        QFETCH(QString, order);
        const QList<QStringList> source = versesOf(sourceOf(script));
        QCOMPARE(source.size(), 115);
        open(script, order);
        int verses = 0;
        for (int sura = 1; sura <= 114; ++sura) {
            show(sura);
            const QVariantList shown = arabicParagraphs();
            QCOMPARE(shown.size(), source.at(sura).size());
            for (qsizetype v = 0; v < shown.size(); ++v) {
                const QStringList paragraph = shown.at(v).toStringList();
                // The library parts the verses with spaces, which the page
                // does not show; between them, letter for letter.
                if (paragraph.value(0).trimmed() != source.at(sura).at(v))
                    QFAIL(qPrintable(QStringLiteral("%1:%2 differs: [%3]")
                                         .arg(sura)
                                         .arg(v + 1)
                                         .arg(paragraph.value(0))));
                QString digits;
                for (const QChar digit : QString::number(v + 1))
                    digits += QChar(0x0660 + digit.digitValue());
                QCOMPARE(paragraph.value(1), digits);
                ++verses;
            }
        }
        QCOMPARE(verses, 6236);
    }

    void noPauseMarkOpensALine_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("zoom");
        QTest::newRow("480 px") << 480 << 1.0;
        QTest::newRow("800 px") << 800 << 1.0;
        QTest::newRow("1280 px") << 1280 << 1.0;
        QTest::newRow("300 %") << 1280 << 3.0;
    }
    void noPauseMarkOpensALine() {
        QFETCH(int, width);
        QFETCH(double, zoom);
        open(ArabicScripts::kUthmani, QStringLiteral("1/2"));
        BrowserView* view = w_->browser();
        view->resize(width, view->height());
        view->setZoomFactor(zoom);
        QStringList faults;
        for (int sura = 1; sura <= 114; ++sura) {
            show(sura);
            // Laid out at the width asked for, every verse (off screen too).
            QTRY_VERIFY_WITH_TIMEOUT(
                qAbs(view->runScript(QStringLiteral("window.innerWidth"))->toDouble() -
                     width / zoom) <= 1.0,
                120000);
            view->runScript(QStringLiteral(
                "var s = document.createElement('style');"
                "s.textContent = '.main, .Trans { content-visibility: visible !important; }';"
                "document.head.appendChild(s); true"));
            for (const QVariant& fault :
                 view->runScript(QString::fromLatin1(kMarksOpeningALine), 120000)->toList())
                faults << QStringLiteral("%1 paragraph %2").arg(sura).arg(fault.toString());
            // Nothing wider than the window.
            QVERIFY2(view->runScript(QStringLiteral("document.documentElement.scrollWidth <= "
                                                    "document.documentElement.clientWidth"))
                         ->toBool(),
                     qPrintable(QStringLiteral("sura %1 scrolls sideways").arg(sura)));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
    }

    void arabicKeepsItsSizeInEitherPlace() {
        const QString style = QStringLiteral(
            "(function() { var p = document.querySelector('p[lang=ar][dir=rtl]:not(#basmala)');"
            "var s = getComputedStyle(p); return [s.fontSize, s.textAlign, s.fontFamily]; })()");
        QStringList first;
        for (const QString& order : {QStringLiteral("1/2"), QStringLiteral("2/1")}) {
            open(ArabicScripts::kUthmani, order);
            show(2);
            const QStringList shown = w_->browser()->runScript(style)->toStringList();
            QCOMPARE(shown.value(0), QStringLiteral("26px"));
            QCOMPARE(shown.value(1), QStringLiteral("right"));
            if (first.isEmpty())
                first = shown;
            QCOMPARE(shown, first);
        }
    }

    // Chosen in the settings window, stored on OK, on the page at once.
    void theSettingsWindowChoosesTheScript() {
        open(ArabicScripts::kSimple, QStringLiteral("1/2"));
        show(2);
        frmLangSettings window(*context_, w_.get());
        QCOMPARE(window.cmbScript->currentData().toString(), ArabicScripts::kSimple);
        QCOMPARE(window.cmbScript->accessibleName(), QStringLiteral("Arabic script:"));
        window.cmbScript->setCurrentIndex(window.cmbScript->findData(ArabicScripts::kUthmani));
        window.cmdOK->click();
        QCOMPARE(context_->settings().text(Setting::ArabicScript), ArabicScripts::kUthmani);
        QTRY_VERIFY_WITH_TIMEOUT(w_->browser()->bodyInnerHtml().contains(QChar(0x0671)), 120000);
        QVERIFY(
            w_->commandBars()->ActiveMenuBar()->FindControl(MushafCommandId::Uthmani)->Checked());
    }

    // Chosen in View, the other script shows at once, at the verse that was
    // at the top, which stays current.
    void scriptChangeShowsTheSameVerse() {
        open(ArabicScripts::kSimple, QStringLiteral("1/2"));
        QVERIFY(w_->readingView().goToVerse({2, 255}));
        QCOMPARE(w_->reader().placeOnScreen()->verse, 255);
        QVERIFY(!w_->browser()->bodyInnerHtml().contains(QChar(0x0671)));
        w_->commandBars()
            ->ActiveMenuBar()
            ->FindControl(MushafCommandId::Uthmani)
            ->action()
            ->trigger();
        QCOMPARE(context_->settings().text(Setting::ArabicScript), ArabicScripts::kUthmani);
        QTRY_VERIFY_WITH_TIMEOUT(w_->browser()->bodyInnerHtml().contains(QChar(0x0671)), 120000);
        QCOMPARE(w_->reader().placeOnScreen()->sura, 2);
        QCOMPARE(w_->reader().placeOnScreen()->verse, 255);
        QCOMPARE(w_->readingView().currentVerse()->verse, 255);
        // The ornaments go and come back the same way.
        CommandBarControl* marks =
            w_->commandBars()->ActiveMenuBar()->FindControl(MushafCommandId::VerseEndMarks);
        QVERIFY(marks->Checked());
        marks->action()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(
            !w_->browser()->bodyInnerHtml().contains(QStringLiteral("data-end")), 120000);
        QVERIFY(!marks->Checked());
        QCOMPARE(w_->reader().placeOnScreen()->verse, 255);
    }
};

// A pass over all 114 suras takes minutes, many more on a loaded machine;
// each waits for what it checks, and ctest's limit ends a run that hangs.
int main(int argc, char** argv) {
    qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    return runGuiTests<TestMushafPage>(argc, argv);
}
#include "tst_mushafpage.moc"
