#include "BrowserView.h"
#include "frmMain.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "support/StateWait.h"
#include "SuraPage.h"
#include "TextScript.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// The sura page's verbs on the real page of the main window: what a feature
// reads of a verse, hides and shows of it, and finds under a point.
class TestSuraPage : public MainWindowFixture {
    Q_OBJECT

    SuraPage& page() { return w_->reader().page(); }

    // The top of the label of `verse` in the page's pixels.
    double labelTop(const VerseRef& verse) {
        return ask(SuraPage::callScript(QStringLiteral("labelPoint"), {verse.label()}))
            .value_or(QVariant())
            .toList()
            .value(1)
            .toDouble();
    }

    // How many texts of the current verse a screen reader is told.
    int describedTexts() {
        return ask(QStringLiteral("document.querySelector('[aria-current]')"
                                  ".getAttribute('aria-describedby').split(' ').length"))
            .value_or(QVariant(-1))
            .toInt();
    }

    QString pageText() {
        return ask(QStringLiteral("document.body.innerText")).value_or(QString()).toString();
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // The texts come in the order the reader chose, one for each library
    // shown, as the verse's paragraphs hold them.
    void verseTextsFollowTheOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QList<bool>>("arabic");
        QTest::newRow("all three") << QStringLiteral("1/2/3") << QList<bool>{true, false, false};
        QTest::newRow("translation first") << QStringLiteral("2/1") << QList<bool>{false, true};
        QTest::newRow("transliteration alone") << QStringLiteral("3") << QList<bool>{false};
    }

    void verseTextsFollowTheOrder() {
        QFETCH(QString, order);
        QFETCH(QList<bool>, arabic);
        setOrder(order);
        QVERIFY(w_->reader().goToVerse(2, 255));
        const auto texts = page().verseTexts(VerseRef{2, 255});
        QVERIFY(texts);
        QCOMPARE(texts->size(), arabic.size());
        for (int k = 0; k < arabic.size(); ++k) {
            QVERIFY2(!texts->at(k).trimmed().isEmpty(), qPrintable(QString::number(k)));
            QCOMPARE(TextScript::isArabic(texts->at(k)), arabic.at(k));
        }
        QCOMPARE(page().verseTexts(VerseRef{2, 287}), std::nullopt);
    }

    // A hidden text leaves the page (nothing of it to read, copy or find)
    // and its room stays, so nothing below it moves; shown again, the page
    // is as it was, to the character.
    void hiddenTextLeavesThePageButNotItsRoom() {
        setOrder(QStringLiteral("1/2/3"));
        QVERIFY(w_->reader().goToVerse(2, 255));
        const VerseRef verse{2, 255};
        const QString bodyBefore = body();
        const QStringList texts = page().verseTexts(verse).value_or(QStringList());
        QCOMPARE(texts.size(), 3);
        const QString arabic = texts.at(0).trimmed();
        const QString translation = texts.at(1).trimmed();
        QVERIFY(pageText().contains(arabic.left(30)));
        const double nextTop = labelTop(VerseRef{2, 256});

        QVERIFY(page().hideText(verse, 0));
        QVERIFY(!page().hideText(verse, 0)); // already hidden
        QCOMPARE(page().verseTexts(verse)->at(0), QString());
        QCOMPARE(page().verseTexts(verse)->at(1).trimmed(), translation);
        QVERIFY(!pageText().contains(arabic.left(30)));
        QCOMPARE(labelTop(VerseRef{2, 256}), nextTop);
        QCOMPARE(describedTexts(), 2); // a screen reader is not told of it
        w_->readingView().setCurrentVerse(verse);
        QVERIFY(w_->readingView().copyCurrentVerse());
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.contains(translation.left(30)));
        QVERIFY(!copied.contains(arabic.left(30)));

        QVERIFY(page().showText(verse, 0));
        QVERIFY(!page().showText(verse, 0));
        QCOMPARE(page().verseTexts(verse)->at(0).trimmed(), arabic);
        QCOMPARE(describedTexts(), 3);
        QCOMPARE(body(), bodyBefore);
    }

    void showAllPutsEveryTextBack() {
        setOrder(QStringLiteral("1/2/3"));
        QVERIFY(w_->reader().goToVerse(1, 2));
        const QString bodyBefore = body();
        QVERIFY(page().hideText(VerseRef{1, 2}, 0));
        QVERIFY(page().hideText(VerseRef{1, 2}, 2));
        QVERIFY(page().hideText(VerseRef{1, 5}, 1));
        QVERIFY(!page().hideText(VerseRef{1, 5}, 3)); // no fourth library
        QCOMPARE(page().showAllTexts(), 3);
        QCOMPARE(page().showAllTexts(), 0);
        QCOMPARE(body(), bodyBefore);
    }

    // The verse under a verse's label is that verse, whatever its place on
    // the page; the label's point is where the verse menu opens.
    void verseUnderItsLabel_data() {
        QTest::addColumn<int>("sura");
        QTest::addColumn<int>("verse");
        QTest::newRow("first verse") << 2 << 1;
        QTest::newRow("middle") << 2 << 142;
        QTest::newRow("last verse") << 2 << 286;
        QTest::newRow("shortest sura") << 108 << 3;
    }

    void verseUnderItsLabel() {
        QFETCH(int, sura);
        QFETCH(int, verse);
        QVERIFY(w_->reader().goToVerse(sura, verse));
        const auto point = page().labelPoint(VerseRef{sura, verse});
        QVERIFY(point);
        const auto found = page().verseAt(*point);
        QVERIFY(found);
        QCOMPARE(found->verse, (VerseRef{sura, verse}));
        QCOMPARE(found->texts, page().verseTexts(VerseRef{sura, verse}).value());
    }

    // The start page holds no verse: every verb answers nothing.
    void startPageHasNoVerses() {
        w_->reader().showStartPage();
        QVERIFY(w_->browser()->waitForLoad(StateWait::kLimitMs));
        QCOMPARE(page().verseAtTop(), std::nullopt);
        QCOMPARE(page().verseTexts(VerseRef{1, 1}), std::nullopt);
        QCOMPARE(page().labelPoint(VerseRef{1, 1}), std::nullopt);
        QVERIFY(!page().hideText(VerseRef{1, 1}, 0));
        QVERIFY(!page().scrollToTop(VerseRef{1, 1}));
    }

    // A verb asked by name answers later, on the event loop.
    void askedVerbAnswersLater() {
        QVERIFY(w_->reader().goToVerse(18, 10));
        QVariant answer;
        bool answered = false;
        page().ask(QStringLiteral("topLabel"), {}, this, [&](const QVariant& label) {
            answer = label;
            answered = true;
        });
        QVERIFY(!answered);
        WAIT_VERIFY(answered);
        QCOMPARE(answer.toString(), QStringLiteral("18 : 10"));
        QCOMPARE(page().verseAtTop(), (VerseRef{18, 10}));
    }
};

MIRAVEL_GUI_TEST_MAIN(TestSuraPage)
#include "tst_surapage.moc"
