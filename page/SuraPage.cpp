/*
 * Builds the page script once, from two resources with the offscreen layout put in front. It
 * installs that script on a view's profile to run at document creation, plus a second script that
 * adds the sheet when the document is ready. Every verb goes through callScript, which makes an
 * expression calling miravelSuraPage[verb] with JSON arguments and answering null where the script
 * is absent. That expression is run and waited for (call), posted (send), or asked with a callback
 * (ask). Answers come back as QVariants and are turned into verses via their labels; points are
 * converted between view and page pixels by the zoom factor.
 */
#include "SuraPage.h"

#include "BrowserView.h"
#include "OffscreenLayout.h"
#include "PageLog.h"
#include "PageScript.h"
#include "TopVerseWatch.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The scripts' names let insertScript spot them on a profile, so installing for several views adds
// each only once.
const QString kModuleName = QStringLiteral("miravel-sura-page");
const QString kSheetName = QStringLiteral("miravel-sura-page-sheet");
// The group and ungroup scripts use the same class, so the ungroup undoes exactly what the group
// did.
constexpr char kPrintGroupClass[] = "miravel-print-group";

QString resourceText(const QString& path) {
    QFile file(path);
    // A missing resource gives an empty string after a warning.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPage) << "the page script is missing from the program:" << path;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// The page script with its sheet inside, and the offscreen layout it shares
// with the view's text search.
const QString& moduleSource() {
    // Built on the first call and reused afterwards.
    static const QString source = [] {
        QString script = resourceText(QStringLiteral(":/page/sura-page.js"));
        // The quoted placeholder, quotes included, is replaced by a string literal holding the
        // sheet's text.
        script.replace(QStringLiteral("'%SHEET%'"),
                       PageScript::literal(resourceText(QStringLiteral(":/page/sura-page.css"))));
        return QLatin1String(OffscreenLayout::kLayOutAround) + script;
    }();
    return source;
}

void insertScript(QWebEngineScriptCollection* scripts, const QString& name, const QString& source,
                  QWebEngineScript::InjectionPoint point) {
    // A profile that already holds a script of this name is left as it is.
    if (!scripts->find(name).isEmpty())
        return;
    QWebEngineScript script;
    script.setName(name);
    // The application world keeps the script apart from any script of the page itself.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(point);
    // Runs in the top frame only.
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    scripts->insert(script);
}

std::optional<VerseRef> verseOfLabel(const QVariant& answer) {
    // A null answer, which is what callScript gives on a page without the script, means no verse.
    if (answer.isNull() || !answer.isValid())
        return std::nullopt;
    return VerseRef::fromLabel(answer.toString());
}

} // namespace

SuraPage::SuraPage(BrowserView* view, QObject* parent) : QObject(parent), view_(view) {
    installInto(view->page()->profile());
    // A renderer started afresh (after the last one ended) loads its first
    // page without the profile's scripts: each loaded page gets the verbs
    // here too, unless it has them.  Scripts run in the order they are
    // sent, so every later call finds them.
    connect(view, &QWebEngineView::loadFinished, this, [this] {
        // The typeof test keeps a page that already has the verbs from loading them a second time;
        // the sheet is added again either way.
        if (view_)
            view_->askScript(QStringLiteral("if (typeof miravelSuraPage === 'undefined') {\n") +
                                 moduleSource() + QStringLiteral("\n}\n") +
                                 callScript(QStringLiteral("addSheet")),
                             this, [](const QVariant&) {});
    });
    // The watch follows this page and is its child.
    watch_ = new TopVerseWatch(*this, this);
}

QWebEngineProfile* SuraPage::profile() const {
    // Null once the view is gone.
    return view_ ? view_->page()->profile() : nullptr;
}

void SuraPage::installInto(QWebEngineProfile* profile) {
    if (!profile)
        return;
    // The verbs exist from the document's start, so a call never finds the
    // page without them; the sheet needs the head, which comes later.
    insertScript(profile->scripts(), kModuleName, moduleSource(),
                 QWebEngineScript::DocumentCreation);
    // The sheet is added once the document is ready, since it needs the head.
    insertScript(profile->scripts(), kSheetName, callScript(QStringLiteral("addSheet")),
                 QWebEngineScript::DocumentReady);
}

QString SuraPage::callScript(const QString& verb, const QVariantList& arguments) {
    // The arguments become one compact JSON array: {5, true} gives [5,true], and no arguments
    // gives [].
    const QString list = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromVariantList(arguments)).toJson(QJsonDocument::Compact));
    return QStringLiteral("(typeof miravelSuraPage === 'undefined' ? null : "
                          "miravelSuraPage[%1].apply(null, %2))")
        .arg(PageScript::literal(verb), list);
}

std::optional<QVariant> SuraPage::call(const QString& verb, const QVariantList& arguments) {
    if (!view_)
        return std::nullopt;
    // Nothing when the view is gone; otherwise whatever runScript answers.
    return view_->runScript(callScript(verb, arguments));
}

void SuraPage::send(const QString& verb, const QVariantList& arguments) {
    if (view_)
        view_->postScript(callScript(verb, arguments));
}

double SuraPage::zoom() const {
    // Falls back to 1.0 when there is no view or no positive factor, so the divisions in verseAt
    // never divide by zero.
    return view_ && view_->zoomFactor() > 0 ? view_->zoomFactor() : 1.0;
}

bool SuraPage::scrollToTop(const VerseRef& verse) {
    const auto answer = call(QStringLiteral("scrollVerseToTop"), {verse.label()});
    return answer && answer->toBool();
}

std::optional<VerseRef> SuraPage::verseAtTop() {
    const auto answer = call(QStringLiteral("topLabel"));
    return answer ? verseOfLabel(*answer) : std::nullopt;
}

std::optional<QPoint> SuraPage::labelPoint(const VerseRef& verse) {
    const auto answer = call(QStringLiteral("labelPoint"), {verse.label()});
    if (!answer || answer->toList().size() != 2)
        return std::nullopt;
    const QVariantList point = answer->toList();
    // Page pixels are scaled to the view's: (100, 40) at zoom 1.5 gives (150, 60).
    return QPoint(qRound(point.at(0).toDouble() * zoom()), qRound(point.at(1).toDouble() * zoom()));
}

std::optional<SuraPage::ShownVerse> SuraPage::verseAt(const QPoint& position) {
    // View coordinates are divided by the zoom to reach the page's own pixels.
    const auto answer =
        call(QStringLiteral("verseAt"), {position.x() / zoom(), position.y() / zoom()});
    // Any answer that is not a map, null included, means no verse there.
    if (!answer || answer->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap found = answer->toMap();
    const auto verse = VerseRef::fromLabel(found.value(QStringLiteral("label")).toString());
    if (!verse)
        return std::nullopt;
    return ShownVerse{*verse, found.value(QStringLiteral("texts")).toStringList()};
}

std::optional<QStringList> SuraPage::verseTexts(const VerseRef& verse) {
    const auto answer = call(QStringLiteral("verseTexts"), {verse.label()});
    // A null or invalid answer means the verse is not on this page.
    if (!answer || answer->isNull() || !answer->isValid())
        return std::nullopt;
    return answer->toStringList();
}

bool SuraPage::hideText(const VerseRef& verse, int position) {
    const auto answer = call(QStringLiteral("hideText"), {verse.label(), position});
    return answer && answer->toBool();
}

bool SuraPage::showText(const VerseRef& verse, int position) {
    const auto answer = call(QStringLiteral("showText"), {verse.label(), position});
    return answer && answer->toBool();
}

int SuraPage::showAllTexts() {
    const auto answer = call(QStringLiteral("showAllTexts"));
    // 0 when there is no answer.
    return answer ? answer->toInt() : 0;
}

void SuraPage::markVerse(const std::optional<VerseRef>& verse) {
    // With no verse the mark is cleared instead.
    if (verse)
        send(QStringLiteral("markVerse"), {verse->label()});
    else
        send(QStringLiteral("clearMark"));
}

void SuraPage::quietSeparators() {
    send(QStringLiteral("quietSeparators"));
}

void SuraPage::placeMarginMarks(int sura, const QString& markClass, const QString& noteClass,
                                const QList<MarginMark>& marks, const QString& style) {
    QVariantList entries;
    for (const MarginMark& mark : marks) {
        QVariantList lines;
        // Each line goes to the script as a two-item list: the class, then the text.
        for (const auto& [kind, text] : mark.lines)
            lines.append(QVariant(QVariantList{kind, text}));
        entries.append(
            QVariantMap{{QStringLiteral("verse"), mark.verse}, {QStringLiteral("lines"), lines}});
    }
    // The sura goes with the marks, together with the two classes and the style.
    send(QStringLiteral("placeMarginMarks"), {sura, markClass, noteClass, entries, style});
}

void SuraPage::ask(const QString& verb, const QVariantList& arguments, QObject* receiver,
                   std::function<void(const QVariant&)> answer) {
    if (!view_)
        return;
    view_->askScript(callScript(verb, arguments), receiver, std::move(answer));
}

void SuraPage::askTopVerse(QObject* receiver, std::function<void(std::optional<VerseRef>)> answer) {
    // The label comes back later and is turned into a verse the same way verseAtTop does.
    ask(QStringLiteral("topLabel"), {}, receiver,
        [answer = std::move(answer)](const QVariant& label) { answer(verseOfLabel(label)); });
}

void SuraPage::askFollow(const std::optional<VerseRef>& last, const VerseRef& next, bool move,
                         QObject* receiver,
                         std::function<void(bool lastOnScreen, bool nextOnPage)> answer) {
    // Without a last verse, an empty label is sent.
    ask(QStringLiteral("follow"), {last ? last->label() : QString(), next.label(), move}, receiver,
        [answer = std::move(answer)](const QVariant& reply) {
            const QVariantList both = reply.toList();
            // A reply that is not a two-item list reads as false for both.
            answer(both.size() == 2 && both.at(0).toBool(),
                   both.size() == 2 && both.at(1).toBool());
        });
}

QString SuraPage::printGroupScript() {
    // Puts a verse's last text, rule and label together on one sheet; printUngroupScript undoes
    // it.
    return callScript(QStringLiteral("groupForPrint"), {QLatin1String(kPrintGroupClass)});
}

QString SuraPage::printUngroupScript() {
    return callScript(QStringLiteral("ungroupAfterPrint"), {QLatin1String(kPrintGroupClass)});
}
