/*
 * Tests the browser view and its res scheme with Qt Test. Each test puts named page bytes into
 * pages_; the profile's lookup serves them by a case-insensitive name match and records every name
 * it is asked for in asked_. openView builds a fresh BrowserView on that profile, navigates to a
 * res address and waits for the load. The tests then drive the view through its own calls and
 * runScript and check the results. cleanup runs after each test and drops the view, the pages and
 * the record, so no test sees another's state.
 */
#include "BrowserProfile.h"
#include "BrowserView.h"
#include "PageScript.h"
#include "PageZoom.h"
#include "ResAddress.h"
#include "ResScheme.h"
#include "support/StateWait.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLoggingCategory>
#include <QMap>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWheelEvent>

#include <signal.h>

namespace {

// Encodes a 3x2 red image in the given Qt image format, so tests get real image bytes of a known
// size; a PNG made here reports a naturalWidth of 3 in the page.
QByteArray imageBytes(const char* format) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which holds the encoded image once save returns.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One white pixel: Qt writes no GIF of its own.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                      "\x02\x02"
                      "D\x01\x00;",
                      43);

// Wraps body in a minimal HTML document with a title; tests turn the result into UTF-8 before
// storing it as page bytes.
QString page(const QString& body) {
    return QStringLiteral("<html><head><title>t</title></head><body>%1</body></html>").arg(body);
}

} // namespace

// Views over pages the test puts into its own page source.
class tst_Browser : public QObject {
    Q_OBJECT

private slots:
    // The first three tests check addresses and content types directly and open no view.
    void addressIsValidAndRoundTrips_data();
    void addressIsValidAndRoundTrips();
    void resourceNameOfReferences_data();
    void resourceNameOfReferences();
    void contentTypeFromBytesThenName_data();
    void contentTypeFromBytesThenName();

    // The tests from here on open a view, through openView or by building one directly.
    void pageAndImagesLoad();
    void missingPageLoadsNothing();
    void pageScriptOffButViewScriptsRun();
    void bodyMarkupWrittenAndReadBack_data();
    void bodyMarkupWrittenAndReadBack();
    void appendAddsToTheBody();
    void referencesMakeTheSamePage_data();
    void referencesMakeTheSamePage();
    void waitUntilShownFollowsTheFrames();
    void keptBodyIsPutBack();
    void textRangeFindsInOrderAndSelects();
    void textRangeDoesNotJoinParagraphs();
    void offlineBlocksRemoteRequests();
    void offlineRefusesRemoteNavigation_data();
    void offlineRefusesRemoteNavigation();
    void webRtcSendsNothing();
    void printsToPdfAsText();
    void linkClickIsReportedNotFollowed_data();
    void linkClickIsReportedNotFollowed();
    void ownNavigationIsNoLinkClick();
    void scriptAnswerThatNeverComes();
    void onlyGetRequestsAreServed_data();
    void onlyGetRequestsAreServed();
    void lostRendererLeavesNothingPending_data();
    void lostRendererLeavesNothingPending();
    void zoomedViewGoesWithItsWindow();

    // Qt Test calls this after each test function and after each data row, so every row starts
    // with no view, no pages and an empty record.
    void cleanup();

private:
    // Replaces any earlier view, so a test has at most one view open here; the returned reference
    // stays owned by view_.
    BrowserView& openView(const QString& name);

    // Page bytes by resource name. Keys are matched ignoring case, so "PAGE.HTML" answers a
    // request for "page.html".
    QMap<QString, QByteArray> pages_;
    // Names are recorded before the lookup, so misses are recorded too; tests check the list to
    // show that a page was never fetched.
    QStringList asked_; // every name the res scheme was asked for
    // The profile's lookup records the name, then scans pages_ for a key equal to it ignoring case
    // and returns that key's bytes. If keys differ only in case, the first one in the map's order
    // wins.
    BrowserProfile profile_{[this](const QString& name) -> std::optional<QByteArray> {
        asked_ << name;
        for (auto it = pages_.cbegin(); it != pages_.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        // No match means no such resource; missingPageLoadsNothing expects the view then to end
        // with an empty body and nothing pending.
        return std::nullopt;
    }};
    // Declared after profile_, so it is destroyed first and never outlives the profile it points
    // at.
    std::unique_ptr<BrowserView> view_;
};

BrowserView& tst_Browser::openView(const QString& name) {
    // No parent widget, so the unique_ptr alone owns the view.
    view_ = std::make_unique<BrowserView>(nullptr, &profile_);
    // Sized and shown so the page lays out and paints; waitUntilShown, scrolling and the clicks
    // depend on that.
    view_->resize(640, 480);
    view_->show();
    // The address in the program's own form: a Windows directory with backslashes, the program
    // file, the HTML folder, then the name.
    view_->Navigate(QStringLiteral("res://C:\\Miravel\\miravel.EXE/HTML/") + name);
    // A load that does not finish in time only warns; the test's own checks then report what went
    // wrong.
    if (!view_->waitForLoad(StateWait::kLimitMs))
        qWarning("page did not finish loading");
    return *view_;
}

void tst_Browser::cleanup() {
    view_.reset();
    pages_.clear();
    asked_.clear();
}

// The rows cover Unix and Windows directories, a trailing slash, and a space, '#', '%' and '?',
// which all have their own meaning in a URL.
void tst_Browser::addressIsValidAndRoundTrips_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("name");
    QTest::newRow("unix") << "/opt/miravel"
                          << "QURAN.HTML";
    QTest::newRow("unix trailing slash") << "/opt/miravel/"
                                         << "loading.HTML";
    QTest::newRow("windows") << "C:\\Program Files\\Miravel"
                             << "MIRAVEL.HTML";
    QTest::newRow("odd characters") << "/tmp/a b#c%41?d"
                                    << "INFO.HTML";
}

void tst_Browser::addressIsValidAndRoundTrips() {
    QFETCH(QString, directory);
    QFETCH(QString, name);
    // build must give a valid res URL with an empty host that gives back the name unchanged.
    const QUrl url = ResAddress::build(directory, name);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("res"));
    QVERIFY(url.host().isEmpty());
    QCOMPARE(ResAddress::resourceName(url), name);
    // The URL must survive being written fully encoded and parsed again; the odd-characters row is
    // where this matters most.
    QCOMPARE(QUrl(url.toString(QUrl::FullyEncoded)), url);
    // The address as the program writes it: directory, backslash, program file.
    const QString written =
        QStringLiteral("res://") + directory + QStringLiteral("\\miravel.EXE/HTML/") + name;
    // fromAddress must turn the raw written form, backslashes and all, into the same URL that
    // build makes.
    QCOMPARE(ResAddress::fromAddress(written), url);
}

// The rows expect the part after the last html folder, in any case, or the last path segment when
// the path has no such folder.
void tst_Browser::resourceNameOfReferences_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("image beside page") << "res:///opt/miravel.EXE/HTML/w.jpg"
                                       << "w.jpg";
    QTest::newRow("folder in any case") << "res:///C:/x/miravel.EXE/html/BAND.jpg"
                                        << "BAND.jpg";
    QTest::newRow("no extension") << "res:///x/miravel.EXE/HTML/q"
                                  << "q";
    QTest::newRow("last html folder") << "res:///html/y/HTML/left.gif"
                                      << "left.gif";
    QTest::newRow("no html folder") << "res:///somewhere/else/title.gif"
                                    << "title.gif";
}

void tst_Browser::resourceNameOfReferences() {
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(ResAddress::resourceName(QUrl(address)), name);
}

// The rows expect recognised image bytes to decide the type whatever the name says, the extension
// to decide when the bytes say nothing, and text/html for HTML and for empty bytes.
void tst_Browser::contentTypeFromBytesThenName_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("gif without extension") << kGif << "q" << QByteArray("image/gif");
    // The name suggests gif but the bytes are PNG, and the bytes win.
    QTest::newRow("png") << imageBytes("PNG") << "miravelimage_gif" << QByteArray("image/png");
    QTest::newRow("jpeg named gif") << imageBytes("JPEG") << "x.gif" << QByteArray("image/jpeg");
    QTest::newRow("by extension") << QByteArray("??") << "BAND.JPG" << QByteArray("image/jpeg");
    QTest::newRow("html") << QByteArray("<html>") << "QURAN.HTML" << QByteArray("text/html");
    QTest::newRow("empty") << QByteArray() << "q" << QByteArray("text/html");
}

void tst_Browser::contentTypeFromBytesThenName() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QByteArray, type);
    QCOMPARE(contentTypeOf(bytes, name), type);
}

void tst_Browser::pageAndImagesLoad() {
    // Image b has the extension-less name q, so its type can only come from its bytes; a loaded
    // GIF is 1 pixel wide and the PNG is 3.
    pages_["PAGE.HTML"] = page("<img id='a' src='dot.gif'><img id='b' src='q'>").toUtf8();
    pages_["dot.gif"] = kGif;
    pages_["q"] = imageBytes("PNG");
    BrowserView& view = openView("page.html");
    const auto widths = view.runScript(
        "[document.getElementById('a').naturalWidth, document.getElementById('b').naturalWidth]");
    QVERIFY(widths);
    // A width of 0 would mean that image never loaded, so 1 and 3 show that both were served and
    // typed.
    QCOMPARE(widths->toList(), QVariantList({1, 3}));
}

void tst_Browser::missingPageLoadsNothing() {
    // pages_ is empty, so the lookup answers nullopt for this name.
    BrowserView& view = openView("NOSUCH.HTML");
    QVERIFY(!view.isLoadPending());
    QCOMPARE(view.bodyInnerHtml(), QString());
}

// The inline script would set the text to 'ran'; reading 'x' back shows that page scripts are off
// while runScript still executes.
void tst_Browser::pageScriptOffButViewScriptsRun() {
    pages_["S.HTML"] =
        page("<p id='p'>x</p><script>document.getElementById('p').textContent = 'ran';</script>")
            .toUtf8();
    BrowserView& view = openView("S.HTML");
    const auto text = view.runScript("document.getElementById('p').textContent");
    QVERIFY(text);
    QCOMPARE(text->toString(), QStringLiteral("x"));
}

void tst_Browser::bodyMarkupWrittenAndReadBack_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("text");
    // Each row gives the markup to write and the text the body must show afterwards.
    QTest::newRow("composer markup") << "<p class='A1'>2 : 255</p>"
                                     << "2 : 255";
    QTest::newRow("quotes and backslashes") << "<p>a\"b'c\\d</p>"
                                            << "a\"b'c\\d";
    // Text that would close a script string literal if the markup were pasted in unescaped; it
    // must show as text and the body must stay as written.
    QTest::newRow("script-breaking text") << "<p>'); document.body.innerHTML = ''; ('</p>"
                                          << "'); document.body.innerHTML = ''; ('";
    // The CR LF pair must read back as a single LF, while U+2028 stays as it is.
    QTest::newRow("line breaks") << "<p>one\r\ntwo\u2028three</p>"
                                 << "one\ntwo\u2028three";
    QTest::newRow("arabic") << QString::fromUtf8("<p>بِسْمِ اللَّهِ</p>")
                            << QString::fromUtf8("بِسْمِ اللَّهِ");
}

void tst_Browser::bodyMarkupWrittenAndReadBack() {
    QFETCH(QString, markup);
    QFETCH(QString, text);
    pages_["T.HTML"] = page("<p>template</p>").toUtf8();
    BrowserView& view = openView("T.HTML");
    // Confirms the template loaded before it is replaced.
    QVERIFY(view.bodyInnerHtml().contains("template"));
    view.setBodyInnerHtml(markup);
    const QString body = view.bodyInnerHtml();
    QVERIFY(!body.contains("template"));
    const auto shown = view.runScript("document.body.textContent");
    QVERIFY(shown);
    QCOMPARE(shown->toString(), text);
    // What is read back can be written again unchanged.
    view.setBodyInnerHtml(body);
    QCOMPARE(view.bodyInnerHtml(), body);
}

void tst_Browser::appendAddsToTheBody() {
    // A table template with one cell, so appended paragraphs land after a table.
    pages_["T.HTML"] =
        page("<table><tbody><tr><td class='WHITE'>|</td></tr></tbody></table>").toUtf8();
    BrowserView& view = openView("T.HTML");
    const QString portion =
        "<p class='main'>v1</p>.<p class='tE'><img src='w.jpg'  /></p><p class='A1'>1 : 1</p>";
    // Two appends must equal a single write of the old body plus both portions, so appending
    // neither drops nor reorders anything.
    const QString before = view.bodyInnerHtml();
    view.appendBodyHtml(portion);
    view.appendBodyHtml(portion);
    const QString appended = view.bodyInnerHtml();
    view.setBodyInnerHtml(before + portion + portion);
    QCOMPARE(appended, view.bodyInnerHtml());
    // Each portion carries one "1 : 1", so two appends give a count of 2.
    QCOMPARE(appended.count("1 : 1"), 2);

    // A whole sura's worth of markup goes through in one piece.
    QString large;
    // Each verse adds 400 copies of U+0628 plus about 50 characters of markup, about 450 in all,
    // so the loop runs to roughly 2,450 verses and verse 286 is well inside.
    for (int verse = 1; large.size() < 1'100'000; ++verse)
        large += QStringLiteral("<p class='main'>%1</p><p class='A1'>2 : %2</p>")
                     .arg(QString(400, QChar(0x628)))
                     .arg(verse);
    view.appendBodyHtml(large);
    QVERIFY(view.bodyInnerHtml().size() > 1'100'000);
    // Searches the large body for a label near its start, which shows the large append arrived and
    // can be searched.
    TextRange range = view.createTextRange();
    QVERIFY(range.findText("2 : 286"));
}

// Markup reaches the page with its references in text written as
// characters: the page is the one the markup as written makes.
void tst_Browser::referencesMakeTheSamePage_data() {
    // The rows put character references in each context HTML parses differently: text, attributes,
    // comments, textarea, style, title, xmp, script and SVG content.
    QTest::addColumn<QString>("markup");
    QTest::newRow("a verse") << "<p class='main' lang='ar' dir='rtl'> &#1576;&#1616;&#1587;"
                                "&#1618;&#1605;&#1616; </p><p class='Trans'>L&#257;m</p>";
    // Numeric references in the range the HTML parser remaps, as the row name says, and references
    // that spell markup characters.
    QTest::newRow("markup and mapped characters") << "<p>&#60;b&#62; &#38;amp; &#150; &#x80;</p>";
    QTest::newRow("attributes") << "<p title=\"a>&#1575;\" data-x=&#1575;>&#1575;</p>";
    // Comment forms that the parser ends in unusual places.
    QTest::newRow("comments") << "<!-- &#1575; --><!-->&#1576;<!-- x --!>&#1576;";
    QTest::newRow("literal texts") << "<textarea><!--</textarea><style>&#1575;-->&#1576;</style>"
                                      "<title>&#1575;</title><xmp>&#1575;</xmp>&#1577;";
    QTest::newRow("comment in a script") << "<script><!--<script>&#1575;</script>&#1576;-->"
                                            "</script>&#1577;";
    QTest::newRow("embedded picture") << "<svg><style>&#1575;</style><![CDATA[&#1575;]]></svg>"
                                         "&#1576;";
}

void tst_Browser::referencesMakeTheSamePage() {
    QFETCH(QString, markup);
    pages_["T.HTML"] = page(QString()).toUtf8();
    BrowserView& view = openView("T.HTML");
    // The reference page: the engine's own parser sets innerHTML from a script literal of the
    // markup; the trailing true gives the script a plain result.
    view.runScript(
        QStringLiteral("document.body.innerHTML = %1; true").arg(PageScript::literal(markup)));
    const QString asWritten = view.bodyInnerHtml();
    // Empties the body so the append starts from nothing.
    view.runScript(QStringLiteral("document.body.innerHTML = ''; true"));
    // Both append and set must give exactly the body the engine made from the same markup.
    view.appendBodyHtml(markup);
    QCOMPARE(view.bodyInnerHtml(), asWritten);
    view.setBodyInnerHtml(markup);
    QCOMPARE(view.bodyInnerHtml(), asWritten);
}

// The page says when what was appended is on screen; a view that is not on
// screen says so at once rather than keep the caller waiting.
void tst_Browser::waitUntilShownFollowsTheFrames() {
    pages_["T.HTML"] = page("<p>template</p>").toUtf8();
    BrowserView& view = openView("T.HTML");
    // The first call has no appended markup to wait for and must succeed at once.
    QVERIFY(view.waitUntilShown(StateWait::kLimitMs)); // nothing appended: nothing to wait for
    view.appendBodyHtml(QStringLiteral("<p>verse</p>").repeated(2000));
    QVERIFY(view.waitUntilShown(StateWait::kLimitMs));
    // After a successful wait, window.shownAfterAppend must be true; value_or(false) turns a
    // script that gives no answer into a failed check.
    QVERIFY(view.runScript("window.shownAfterAppend").value_or(false).toBool());

    // Markup is appended after hiding, so there is something to wait for that can never be
    // painted.
    view.hide();
    view.appendBodyHtml(QStringLiteral("<p>more</p>"));
    // A hidden view paints no frames: the answer comes before the limit,
    // never from it.
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!view.waitUntilShown(StateWait::kLimitMs));
    // Since the time waited is under the limit, the false answer did not come from a timeout.
    QVERIFY(waited.elapsed() < StateWait::kLimitMs);
}

// A page put back to its kept body reads and stands as it was loaded, so
// the next sura needs no new load; the copy never outlives its page.
void tst_Browser::keptBodyIsPutBack() {
    // The template has a title div and an opening paragraph, both of which the test changes later.
    pages_["K.HTML"] = page("<div class='WHITE' align='center'>|</div>"
                            "<p id='opening' class='style2'>In the name</p>")
                           .toUtf8();
    pages_["OTHER.HTML"] = page("<p>other</p>").toUtf8();
    BrowserView& view = openView("K.HTML");
    // Before keepBody nothing is kept, and the restore script answers false.
    QVERIFY(!view.keepsBody());
    QCOMPARE(view.runScript(BrowserView::restoreBodyScript()).value_or(QVariant()),
             QVariant(false));
    // The body as loaded, which each restore must bring back exactly.
    const QString loaded = view.bodyInnerHtml();
    view.keepBody();
    QVERIFY(view.keepsBody());

    // What a sura page does to the template: title, opening, many verses,
    // a marked verse, and the reader scrolled down.
    view.runScript("document.getElementById('opening').hidden = true;"
                   "document.body.firstChild.textContent = 'Title'; true");
    view.appendBodyHtml(QStringLiteral("<p class='A1' aria-current='true'>2 : 1</p>"
                                       "<div style='height:5000px'>verses</div>"));
    // The scroll must really move, or the later scrollY of 0 would prove nothing.
    view.runScript("window.scrollTo(0, 3000); true");
    QVERIFY(view.runScript("window.scrollY").value_or(0).toInt() > 0);

    // With a kept body the restore script answers true and brings back both the markup and the
    // top-of-page scroll position.
    QCOMPARE(view.runScript(BrowserView::restoreBodyScript()).value_or(QVariant()), QVariant(true));
    QCOMPARE(view.bodyInnerHtml(), loaded);
    QCOMPARE(view.runScript("window.scrollY").value_or(-1).toInt(), 0);
    // Put back twice: the copy itself was not handed out.
    view.appendBodyHtml(QStringLiteral("<p>more</p>"));
    QCOMPARE(view.runScript(BrowserView::restoreBodyScript()).value_or(QVariant()), QVariant(true));
    QCOMPARE(view.bodyInnerHtml(), loaded);
    QVERIFY(view.keepsBody());

    // Another page, and the same page loaded again, keep nothing.
    view.Navigate(QStringLiteral("res://C:\\Miravel\\miravel.EXE/HTML/OTHER.HTML"));
    QVERIFY(!view.keepsBody());
    QVERIFY(view.waitForLoad(StateWait::kLimitMs));
    QVERIFY(!view.keepsBody());
    QCOMPARE(view.runScript(BrowserView::restoreBodyScript()).value_or(QVariant()),
             QVariant(false));
    QVERIFY(view.bodyInnerHtml().contains(QStringLiteral("other")));
    // Loading the same page again also leaves nothing kept.
    view.Navigate(QStringLiteral("res://C:\\Miravel\\miravel.EXE/HTML/K.HTML"));
    QVERIFY(view.waitForLoad(StateWait::kLimitMs));
    QVERIFY(!view.keepsBody());
}

void tst_Browser::textRangeFindsInOrderAndSelects() {
    // "2 : 25" occurs in b and as the start of c's "2 : 250", far below a 3000-pixel spacer; a's
    // "2 : 24" never matches.
    pages_["V.HTML"] = page("<p class='A1' id='a'>2 : 24</p><p class='A1' id='b'>2 : 25</p>"
                            "<div style='height:3000px'>verses</div>"
                            "<p class='A1' id='c'>2 : 250</p>")
                           .toUtf8();
    BrowserView& view = openView("V.HTML");
    // Returns the id of the selected text's parent and the selected text joined by '|', or an
    // empty string when nothing is selected.
    const QString selectedIn =
        "(function(){var s = window.getSelection();"
        " return s.rangeCount ? s.anchorNode.parentNode.id + '|' + s.toString() : ''})()";

    TextRange range = view.createTextRange();
    QVERIFY(range.findText("2 : 25"));
    range.Select();
    QCOMPARE(view.runScript(selectedIn)->toString(), QStringLiteral("b|2 : 25"));
    // b is near the top, so selecting it needs no scroll.
    QCOMPARE(view.runScript("window.scrollY")->toInt(), 0);

    // Finding again without collapsing stays on the same hit.
    QVERIFY(range.findText("2 : 25"));
    range.Select();
    QCOMPARE(view.runScript(selectedIn)->toString(), QStringLiteral("b|2 : 25"));

    // Collapse(false) moves the range to its end, so the next search starts after b.
    range.Collapse(false);
    QVERIFY(range.findText("2 : 25"));
    range.Select();
    // The hit is the start of "2 : 250" in c.
    QCOMPARE(view.runScript(selectedIn)->toString(), QStringLiteral("c|2 : 25"));
    // c lies below the spacer, so selecting it scrolls the page.
    QVERIFY(view.runScript("window.scrollY")->toInt() > 0);

    range.Collapse(false);
    // Nothing matches after c.
    QVERIFY(!range.findText("2 : 25"));
    // A fresh range searches the whole page, and "2 : 26" occurs nowhere.
    QVERIFY(!view.createTextRange().findText("2 : 26"));
}

void tst_Browser::textRangeDoesNotJoinParagraphs() {
    // Joining the first two paragraphs would make "2 : 25" from "2 : 2" and "5 words"; the only
    // real hit is the third paragraph, split by a newline and a b element.
    pages_["J.HTML"] = page("<p>2 : 2</p><p>5 words</p><p>2 :\n <b>25</b></p>").toUtf8();
    BrowserView& view = openView("J.HTML");
    TextRange range = view.createTextRange();
    QVERIFY(range.findText("2 : 25"));
    range.Select();
    const auto selected = view.runScript("window.getSelection().toString()");
    QVERIFY(selected);
    // simplified folds the newline and spaces so the check is on the words alone.
    QCOMPARE(selected->toString().simplified(), QStringLiteral("2 : 25"));
    QCOMPARE(view.runScript("window.getSelection().anchorNode.parentNode.nodeName")->toString(),
             QStringLiteral("P"));
    // A previous sibling shows the hit is in a later paragraph, not the first, which has none.
    QVERIFY(view.runScript(
                    "window.getSelection().anchorNode.parentNode.previousElementSibling !== null")
                ->toBool());
}

void tst_Browser::offlineBlocksRemoteRequests() {
    // A local server stands for a remote host; any connection to it means a request got out.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString remote = QStringLiteral("http://127.0.0.1:%1/pic.gif").arg(server.serverPort());
    pages_["O.HTML"] = page("<img id='r' src='" + remote + "'><p>local</p>").toUtf8();
    // Built directly instead of through openView so that offline is set before the first
    // navigation.
    view_ = std::make_unique<BrowserView>(nullptr, &profile_);
    view_->setSilent(true);
    view_->setOffline(true);
    // The spy is attached before navigation, so any connection during the load counts.
    QSignalSpy connections(&server, &QTcpServer::newConnection);
    view_->Navigate("res:///x/miravel.EXE/HTML/O.HTML");
    QVERIFY(view_->waitForLoad(StateWait::kLimitMs));
    QVERIFY(view_->bodyInnerHtml().contains("local"));
    // The page's load waited for the picture's request to end: a connection
    // made for it waits in the server's queue by now.
    QVERIFY(!server.waitForNewConnection(0));
    QCOMPARE(connections.count(), 0);
    // A natural width of 0 means the remote picture never loaded.
    QCOMPARE(view_->runScript("document.getElementById('r').naturalWidth")->toInt(), 0);
}

void tst_Browser::offlineRefusesRemoteNavigation_data() {
    // The online row is the control: it shows the same address is reachable when the view is not
    // offline.
    QTest::addColumn<bool>("offline");
    QTest::newRow("offline") << true;
    QTest::newRow("online") << false;
}

void tst_Browser::offlineRefusesRemoteNavigation() {
    QFETCH(bool, offline);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    pages_["HOME.HTML"] = page("<p>home</p>").toUtf8();
    BrowserView& view = openView("HOME.HTML");
    view.setOffline(offline);
    // The setting must read back as it was set.
    QCOMPARE(view.Offline(), offline);
    QSignalSpy connections(&server, &QTcpServer::newConnection);
    // loadFinished tells when the engine is done with the refused navigation.
    QSignalSpy finished(view.page(), &QWebEnginePage::loadFinished);
    view.Navigate(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
    if (!offline) {
        // The control case: the same address does reach the server when online.
        QVERIFY(connections.wait(StateWait::kLimitMs));
        return;
    }
    // Offline, the view settles with the home page still in it.
    QVERIFY(view.waitForLoad(StateWait::kLimitMs));
    QVERIFY(view.bodyInnerHtml().contains("home"));
    // Once the engine is done with the refused navigation, a connection made
    // for it waits in the server's queue.
    WAIT_VERIFY(!finished.isEmpty());
    QVERIFY(!server.waitForNewConnection(0));
    QCOMPARE(connections.count(), 0);
}

void tst_Browser::webRtcSendsNothing() {
    // A STUN server on the loopback: ICE gathering would send it a binding
    // request over UDP as soon as an offer is set.
    QUdpSocket stun;
    // Port 0 lets the system pick a free port, which the script reads through localPort.
    QVERIFY(stun.bind(QHostAddress::LocalHost, 0));
    pages_["RTC.HTML"] = page("<p>rtc</p>").toUtf8();
    BrowserView& view = openView("RTC.HTML");
    // The script makes a peer connection that uses the local STUN server, adds a data channel so
    // the offer has something to gather for, sets the offer, and keeps the connection on window so
    // it stays alive.
    const QString script = QStringLiteral("(function() {"
                                          "  const pc = new RTCPeerConnection("
                                          "      {iceServers: [{urls: 'stun:127.0.0.1:%1'}]});"
                                          "  pc.createDataChannel('d');"
                                          "  pc.createOffer().then(o => pc.setLocalDescription(o));"
                                          "  window.keptConnection = pc;"
                                          "  return typeof pc;"
                                          "})()")
                               .arg(stun.localPort());
    const auto made = view.runScript(script);
    QVERIFY(made);
    QCOMPARE(made->toString(), QStringLiteral("object"));
    // Gathering sends its STUN requests before it reports "complete", and a
    // datagram sent over the loopback is in the socket at once.
    const QString state = QStringLiteral("window.keptConnection.iceGatheringState");
    // Waits until either a datagram arrives or gathering reports complete; the test requires it to
    // end the second way.
    WAIT_VERIFY(stun.hasPendingDatagrams() ||
                view.runScript(state, StateWait::kLimitMs).value_or(QVariant()).toString() ==
                    QLatin1String("complete"));
    QVERIFY(!stun.hasPendingDatagrams());
    // A size of -1 means no datagram is waiting.
    QCOMPARE(stun.pendingDatagramSize(), qint64(-1));
}

void tst_Browser::printsToPdfAsText() {
    pages_["P.HTML"] = page("<p>Printed verse text</p>").toUtf8();
    BrowserView& view = openView("P.HTML");
    QTemporaryDir dir;
    // PDF output at high resolution into the temporary directory, which is removed with dir.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    // The spy is attached before printTo so the finished signal cannot be missed.
    QSignalSpy done(view.page(), &QWebEnginePage::pdfPrintingFinished);
    view.printTo(&printer);
    QVERIFY(done.wait(StateWait::kLimitMs));
    QFile pdf(dir.filePath("page.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // A font entry in the file is the sign the text was printed as text.
    QVERIFY(bytes.contains("/Font")); // text stays text, not a picture of it
}

void tst_Browser::linkClickIsReportedNotFollowed_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<QUrl>("reported");
    // The relative href resolves against the page's address to the same res URL that build makes
    // for that directory and name.
    QTest::newRow("res link") << "OTHER.HTML" << false
                              << ResAddress::build("C:\\Miravel", "OTHER.HTML");
    // An https link is still reported, not fetched, when the view is offline.
    QTest::newRow("https link, offline view")
        << "https://example.invalid/source" << true << QUrl("https://example.invalid/source");
}

void tst_Browser::linkClickIsReportedNotFollowed() {
    QFETCH(QString, href);
    QFETCH(bool, offline);
    QFETCH(QUrl, reported);
    pages_["L.HTML"] = page("<p>home</p><a id='a' href='" + href + "'>the link</a>").toUtf8();
    pages_["OTHER.HTML"] = page("<p>other</p>").toUtf8();
    BrowserView& view = openView("L.HTML");
    view.setOffline(offline);
    // A click only reaches the page once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&view, StateWait::kLimitMs));
    const QUrl home = view.page()->url();
    // The link's centre in page coordinates, used as the click point in the view.
    const auto centre =
        view.runScript("(function () {"
                       " var r = document.getElementById('a').getBoundingClientRect();"
                       " return [r.left + r.width / 2, r.top + r.height / 2]; })()");
    QVERIFY(centre);
    const QVariantList xy = centre->toList();
    QCOMPARE(xy.size(), 2);
    QSignalSpy clicked(&view, &BrowserView::linkClicked);
    QSignalSpy finished(view.page(), &QWebEnginePage::loadFinished);
    // The engine's input widget, when present, is the view's focus proxy, and the click must go
    // there.
    QWidget* surface = view.focusProxy() ? view.focusProxy() : &view;
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    QVERIFY(clicked.wait(StateWait::kLimitMs));
    // One click gives exactly one report, carrying the link's URL.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toUrl(), reported);
    // The page stays: once the engine is done with the link's navigation,
    // nothing else was fetched and the view is not loading.
    WAIT_VERIFY(!finished.isEmpty());
    // OTHER.HTML missing from asked_ shows the res scheme was never asked for the link's target.
    QVERIFY(!asked_.contains("OTHER.HTML"));
    QVERIFY(!view.isLoadPending());
    QCOMPARE(view.page()->url(), home);
    QVERIFY(view.bodyInnerHtml().contains("home"));
}

void tst_Browser::ownNavigationIsNoLinkClick() {
    pages_["A.HTML"] = page("<p>first</p>").toUtf8();
    pages_["B.HTML"] = page("<p>second</p>").toUtf8();
    BrowserView& view = openView("A.HTML");
    // The spy is attached before both navigations, so any report they cause counts.
    QSignalSpy clicked(&view, &BrowserView::linkClicked);
    // From one res page to another the view sends the page on by script.
    view.Navigate("res://C:\\Miravel\\miravel.EXE/HTML/B.HTML");
    QVERIFY(view.waitForLoad(StateWait::kLimitMs));
    QVERIFY(view.bodyInnerHtml().contains("second"));
    view.Navigate("res://C:\\Miravel\\miravel.EXE/HTML/A.HTML");
    QVERIFY(view.waitForLoad(StateWait::kLimitMs));
    QVERIFY(view.bodyInnerHtml().contains("first"));
    // The view's own navigations must never show up as link clicks.
    QCOMPARE(clicked.count(), 0);
}

void tst_Browser::scriptAnswerThatNeverComes() {
    pages_["W.HTML"] = page("<p>x</p>").toUtf8();
    BrowserView& view = openView("W.HTML");
    // The page is busy far longer than the wait: the wait gives up with
    // nothing while the page is still busy.
    const auto answer = view.runScript(
        "window.busyUntil = Date.now() + 3000; while (Date.now() < window.busyUntil) {} 'late'",
        200);
    // The time at which runScript gave up.
    const qint64 gaveUp = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(!answer);
    // The late answer lands nowhere, and the view answers again afterwards.
    const auto busyUntil = view.runScript("window.busyUntil", StateWait::kLimitMs);
    QVERIFY(busyUntil);
    // gaveUp earlier than busyUntil shows the wait ended while the loop was still running.
    QVERIFY(gaveUp < busyUntil->toLongLong());
    // A new script gets its own answer, not the late 'late'.
    const auto next = view.runScript("1 + 1", StateWait::kLimitMs);
    QVERIFY(next);
    QCOMPARE(next->toInt(), 2);
}

void tst_Browser::onlyGetRequestsAreServed_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("served");
    // The get row is the control: the same form reaches its target when it does not post.
    QTest::newRow("form get (control)") << "form get" << true;
    QTest::newRow("form post") << "form post" << false;
    QTest::newRow("request post") << "request post" << false;
}

void tst_Browser::onlyGetRequestsAreServed() {
    QFETCH(QString, how);
    QFETCH(bool, served);
    // Only the "form get" row uses get; the "request post" row posts directly and never submits
    // the form.
    const QString method = how == "form get" ? "get" : "post";
    pages_["F.HTML"] = page("<p>form</p><form id='f' method='" + method +
                            "' action='TARGET.HTML'><input name='a' value='1'></form>")
                           .toUtf8();
    pages_["TARGET.HTML"] = page("<p>target</p>").toUtf8();
    BrowserView& view = openView("F.HTML");
    // Drops the names asked while F.HTML loaded, so only requests for the submission count.
    asked_.clear();
    QSignalSpy finished(view.page(), &QWebEnginePage::loadFinished);
    // A form's post reaches the res scheme, which refuses it itself; the
    // engine already drops a post the program asks for directly.
    QLoggingCategory::setFilterRules("miravel.browser.info=true");
    if (how == "form post")
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("res request refused: method.*POST"));
    // A direct post request to the target address, made by the program rather than by the page.
    if (how == "request post")
        view.page()->load(QWebEngineHttpRequest::postRequest(
            ResAddress::build("C:\\Miravel", "TARGET.HTML"), {{"a", "1"}}));
    else
        view.runScript("document.getElementById('f').submit(); true");
    QVERIFY(finished.wait(StateWait::kLimitMs));
    QCOMPARE(asked_.contains("TARGET.HTML"), served);
    QCOMPARE(view.bodyInnerHtml().contains("target"), served);
    // Puts the logging rules back so later tests log as usual.
    QLoggingCategory::setFilterRules(QString());
}

void tst_Browser::lostRendererLeavesNothingPending_data() {
    QTest::addColumn<QString>("next");
    QTest::newRow("another page") << "TWO.HTML";
    QTest::newRow("the same page again") << "ONE.HTML";
}

// A renderer that ends (killed here, as the system or a crash would) takes
// with it the page's kept body and the scripts sent to it; the next page is
// loaded in a new one, not sent on by a script the dead page never runs.
void tst_Browser::lostRendererLeavesNothingPending() {
    QFETCH(QString, next);
    pages_["ONE.HTML"] = page("<p>one</p>").toUtf8();
    pages_["TWO.HTML"] = page("<p>two</p>").toUtf8();
    BrowserView& view = openView("ONE.HTML");
    view.keepBody();
    // A script answered, so the renderer was running before the kill.
    QVERIFY(view.runScript("true"));
    QVERIFY(view.keepsBody());
    // The renderer's process id, which must be positive to be killed.
    const qint64 pid = view.page()->renderProcessPid();
    QVERIFY(pid > 0);
    QSignalSpy lost(&view, &BrowserView::rendererLost);
    // SIGKILL ends the renderer at once with no chance to clean up, as a crash would.
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QVERIFY(lost.wait(StateWait::kLimitMs));
    QVERIFY(view.hasLostRenderer());
    QVERIFY(!view.isLoadPending());
    QVERIFY(!view.keepsBody());
    // After the loss both running and posting a script fail at once.
    QVERIFY(!view.runScript("1"));
    QVERIFY(!view.postScript("true"));

    // The next page must load in a new renderer after the loss.
    view.Navigate("res://C:\\Miravel\\miravel.EXE/HTML/" + next);
    QVERIFY(view.waitForLoad(StateWait::kLimitMs));
    QVERIFY(!view.hasLostRenderer());
    QVERIFY(view.page()->renderProcessPid() > 0);
    // The exact body shows a fresh load of the page, not the kept copy.
    QCOMPARE(view.bodyInnerHtml(), QString(next == "ONE.HTML" ? "<p>one</p>" : "<p>two</p>"));
}

// A zoomed view in a window that is closed and destroyed with its page on
// show, twice, as the information window is.  The zoom's event filter is
// still called while Qt takes the view apart; the sanitizer build (see
// docs/sanitizers.md) fails here if it treats the view as a web view then.
void tst_Browser::zoomedViewGoesWithItsWindow() {
    pages_["PAGE.HTML"] = page("<p>x</p>").toUtf8();
    // Two rounds, because the information window is opened and destroyed again in the same way.
    for (int round = 0; round < 2; ++round) {
        // The window owns the frame and the frame owns the view, so resetting the window destroys
        // them all.
        auto window = std::make_unique<QDialog>();
        window->resize(400, 300);
        auto* frame = new QFrame(window.get());
        frame->resize(400, 300);
        auto* view = new BrowserView(frame, &profile_);
        view->resize(400, 300);
        // The QPointer becomes null when the PageZoom is destroyed, which the test expects to
        // happen with the view.
        QPointer<PageZoom> zoom(new PageZoom(view));
        window->show();
        view->Navigate("res://C:\\Miravel\\miravel.EXE/HTML/PAGE.HTML");
        QVERIFY(view->waitForLoad(StateWait::kLimitMs));
        // Ctrl with the wheel over the engine's widget zooms: the filter
        // reached the widget the engine put into the view.
        QWidget* engineWidget = view->focusProxy();
        QVERIFY(engineWidget);
        const QPointF at(10, 10);
        // An angle delta of 120 is one wheel notch; with Ctrl held the test expects the zoom to go
        // to 110 percent.
        QWheelEvent turn(at, engineWidget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(engineWidget, &turn);
        QCOMPARE(zoom->percent(), 110);
        window->close();
        window.reset();
        // The zoom went with the view when the window was destroyed.
        QVERIFY(!zoom);
    }
}

int main(int argc, char** argv) {
    // The engine is prepared before QApplication is built.
    prepareBrowserEngine();
    QApplication app(argc, argv);
    tst_Browser test;
    // Runs the test slots in declared order, passing on the command-line arguments.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browser.moc"
