// Search benchmark: the translation searched for "the" over all 114 suras,
// by the engine alone and by the search window filling its list; the Arabic
// text searched by its letters for a rare and a frequent word, by the engine
// alone and (the frequent one) by the window; the transliteration searched by
// its letters, by the engine alone; then the report of all hits against the
// identical final markup loaded as one static page in the same engine.
// Prints figures and the targets, asserts nothing.
#include "AppContext.h"
#include "BenchClock.h"
#include "BrowserProfile.h"
#include "BrowserView.h"
#include "frmFind.h"
#include "frmInfo.h"
#include "QuranReader.h"
#include "ResourceLibrary.h"
#include "ResReader.h"
#include "ResScheme.h"
#include "ResultItem.h"
#include "ResultListView.h"
#include "ResultMarkup.h"
#include "SearchEngine.h"
#include "StaticPage.h"
#include "SuraTree.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The translation keyword serves the engine, the window and the report alike, so the report at the
// end describes the same search that filled the list.
const QString kKeyword = QStringLiteral("the");
// "The Beneficent" (a few dozen verses) and "Allah" (more than a quarter).
const QStringList kArabicKeywords{QStringLiteral("الرحمن"), QStringLiteral("الله")};
// Must equal one of kArabicKeywords for the window ratio to be printed in the Arabic loop below,
// which compares the words by plain string equality.
const QString kArabicWindowKeyword = QStringLiteral("الله");
// As a reader types them: a rare word and the most frequent one.
const QStringList kTransliterationKeywords{QStringLiteral("rahman"), QStringLiteral("allah")};
// The name the static profile answers with the prepared page, compared without case; every other
// name falls through to the resource library.
const QString kStaticPage = QStringLiteral("BENCHSTATIC.HTML");
// One script round trip that also makes the engine lay the page out.
const QString kLayoutScript = QStringLiteral("document.body ? document.body.scrollHeight : 0");

// Processor time of this process, in ms: the machine may be shared, so the
// engine's own work is given beside the wall-clock time.
double cpuMs() {
    // CLOCK_PROCESS_CPUTIME_ID counts the processor time of every thread of this process, so the
    // engine's work is counted however it is spread.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Seconds and nanoseconds joined into milliseconds: 1 s and 500,000,000 ns give 1500 ms.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall-clock milliseconds with a fraction: 2,500,000 ns give 2.5 ms.
double msSince(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// The miss is in capitals so it stands out among the printed figures.
const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// Slot 0 is left empty and tree node 3 is sura 1, so captions[n] is the caption of sura n for n
// from 1 to 114.
QStringList captionsOf(const SuraTree& tree) {
    QStringList captions(1);
    for (int index = 3; index <= tree.count(); ++index)
        captions.append(tree.node(index)->text(0));
    return captions;
}

// Builds the layout captionsOf expects: two top nodes, then the 114 suras under the second. Sura 7
// is keyed "c7" and captioned "007- " followed by its name from the translation file.
void fillTree(SuraTree& tree, const QString& translationFile) {
    ResReader names;
    names.LoadLibrary(translationFile);
    tree.addNode(nullptr, QStringLiteral("Main"), QStringLiteral("Main Site"), 5);
    QTreeWidgetItem* root =
        tree.addNode(nullptr, QStringLiteral("English"), QStringLiteral("Miravel"), 5);
    for (int n = 1; n <= 114; ++n)
        tree.addNode(
            root, QStringLiteral("c%1").arg(n),
            QStringLiteral("%1- %2").arg(n, 3, 10, QLatin1Char('0')).arg(names.LoadSTvar(n)), 16);
}

// Medians of wall and processor time over the rounds, the fastest wall time, and the match count
// of the last round.
struct EngineFigures {
    double wallMs = 0;
    double cpuMs = 0;
    double bestMs = 0;
    int matches = 0;
};

// The engine alone over suras 1-114: reading, splitting, comparing, keeping
// the verses.
EngineFigures timeEngine(const QString& library, bool isTranslation, Comparison comparison,
                         const QString& keyword, const QStringList& captions, int rounds) {
    QList<double> wall;
    QList<double> cpu;
    EngineFigures figures;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        const double cpuStart = cpuMs();
        clock.start();
        // The library is created and loaded inside the timed span, so each round includes reading
        // the file, not only comparing.
        ResReader reader;
        reader.LoadLibrary(library);
        FoundVerses found;
        // Nothing sets this flag, so each run goes through all suras.
        bool cancel = false;
        const auto outcome =
            SearchEngine(reader, isTranslation, comparison)
                .run(keyword, SearchRange::wholeQuran(), captions, found, cancel, {});
        wall.append(msSince(clock));
        cpu.append(cpuMs() - cpuStart);
        // Overwritten each round; the count of the last run is the one printed.
        figures.matches = outcome.matches;
    }
    figures.wallMs = BenchClock::median(wall);
    figures.cpuMs = BenchClock::median(cpu);
    // Rounds are always at least four here, so the list is never empty when its minimum is taken.
    figures.bestMs = *std::min_element(wall.cbegin(), wall.cend());
    return figures;
}

struct WindowFigures {
    double ms = 0;
    int entries = 0;
};

// The search window from Find now until the list holds every entry.
WindowFigures timeWindow(frmFind& find, int searchIn, const QString& keyword, int rounds) {
    // Keyword and scope are set once; every round repeats the same search from the same state.
    find.cmbWhat->setEditText(keyword);
    find.cmb_selected_Section->setCurrentIndex(searchIn);
    QList<double> windowMs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        find.cmdFindNow_Click();
        windowMs.append(msSince(clock));
    }
    // The entry count is read after the last round.
    return {BenchClock::median(windowMs), find.lstRes->count()};
}

// Window 150 ms against an engine of 20 ms gives 7.5, which meets the target; 250 ms gives 12.5,
// MISSED.
void printRatio(const char* what, double window, double engine) {
    std::printf("  %-26s %8.1f ms  window / engine %5.1f (target <= 10) %s\n", what, window,
                window / engine, verdict(window / engine <= 10));
}

} // namespace

int main(int argc, char* argv[]) {
    // The first argument sets the rounds; anything unreadable gives 0, raised to 1. Without an
    // argument there are 5 rounds, so the engine runs 20 times.
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    QTemporaryDir config;
    // Settings go to a temporary folder, set before the application starts, so the script switch
    // saved near the end is written there and removed with it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    prepareBrowserEngine();
    QApplication app(argc, argv);

    AppContext context;
    context.readGuiStrings();
    const QString translation = context.settings().values().TranslationLibraryFile;
    SuraTree tree;
    fillTree(tree, translation);
    // The same 900 by 700 size as the report windows below.
    BrowserView mainView;
    mainView.resize(900, 700);
    QuranReader reader(context, &mainView, &tree);
    // Taken once and shared by every engine run, so the tree is not re-read in the timed spans.
    const QStringList captions = captionsOf(tree);

    // Only the translation is compared as stored text and flagged as a translation; the Arabic and
    // transliteration runs compare letters.
    const EngineFigures translationEngine =
        timeEngine(translation, true, Comparison::StoredText, kKeyword, captions, 4 * rounds);
    std::printf("engine: %.1f ms (median)\n", translationEngine.wallMs);
    const QString arabic = context.settings().values().ArabicLibraryFile;
    QList<std::pair<QString, EngineFigures>> arabicEngine;
    for (const QString& word : kArabicKeywords)
        arabicEngine.append({word, timeEngine(arabic, false, Comparison::ArabicLetters, word,
                                              captions, 4 * rounds)});
    const QString transliteration = context.settings().values().TransliterationLibraryFile;
    QList<std::pair<QString, EngineFigures>> transliterationEngine;
    for (const QString& word : kTransliterationKeywords)
        transliterationEngine.append(
            {word, timeEngine(transliteration, false, Comparison::TransliterationLetters, word,
                              captions, 4 * rounds)});
    // Flushed so the engine figures are out before the slower window and report steps.
    std::fflush(stdout);

    // The search window: the list filled in batches as the search yields.
    frmFind find(context, reader);
    // Every question the window would ask is answered Yes at once, so no dialog blocks a timed
    // search.
    find.messageBox = [](QMessageBox::Icon, const QString&, const QString&,
                         QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    find.show();
    // The Arabic search runs first so the translation search is the one left in the window; the
    // report and the list read below depend on that order.
    const WindowFigures arabicWindow =
        timeWindow(find, SearchScope::kArabic, kArabicWindowKeyword, rounds);
    const WindowFigures translationWindow =
        timeWindow(find, SearchScope::kTranslation, kKeyword, rounds);
    const int entries = translationWindow.entries;
    std::printf("search window: %d entries, %.1f ms (median)\n", entries, translationWindow.ms);
    std::fflush(stdout);

    // The report, until the page is laid out.
    QList<double> reportMs;
    double markupMs = 0;
    QString markup;
    // Rounds plus one passes; the first is not recorded, so reportMs ends with one figure per
    // round.
    for (int round = 0; round <= rounds; ++round) { // the first is a warm-up
        QElapsedTimer clock;
        clock.start();
        // Set anew each pass so the callback sees this pass's clock and round number; the time is
        // taken once the layout script has answered.
        find.presentInfo = [&](frmInfo& window) {
            window.resize(900, 700);
            window.show();
            window.WebBrowser1->runScript(kLayoutScript);
            if (round > 0)
                reportMs.append(msSince(clock));
        };
        find.cmdReport_Click();
        // This figure covers the whole click, including what runs after the window is presented,
        // so it can exceed the recorded one.
        std::printf("report round %d: %.1f ms\n", round, msSince(clock));
        std::fflush(stdout);
    }
    {
        // Rebuilds the report's input from the list, each row's text with its found verse, to time
        // the markup alone.
        QList<ResultMarkup::Result> results;
        const ResultList& list = find.lstRes->entries();
        for (int row = 0; row < list.count(); ++row) {
            const ResultItem item = list.itemAt(row);
            results.append({list.textAt(row), find.foundVerses().at(item.verse)});
        }
        QElapsedTimer clock;
        clock.start();
        // Titled with the translation keyword, which matches the last search the window ran.
        markup = ResultMarkup::report(kKeyword, results);
        markupMs = msSince(clock);
    }

    // The same markup as one static page, in the same engine, its images
    // from the same res scheme.
    const QByteArray page = staticPage(QStringLiteral("SEARCH.HTML"), "iso-8859-1", markup);
    // Serves the prepared page under its own name and everything else from the resource library,
    // so its images come from the same place as the report's.
    BrowserProfile staticProfile([page](const QString& name) -> std::optional<QByteArray> {
        if (name.compare(kStaticPage, Qt::CaseInsensitive) == 0)
            return page;
        return ResourceLibrary::own().html(name);
    });
    QList<double> staticMs;
    for (int round = 0; round <= rounds; ++round) {
        // A fresh window each pass; the static view is a child of its frame and goes with the
        // window at the end of the pass.
        frmInfo window(context);
        auto* staticView = new BrowserView(window.Frame1, &staticProfile);
        // Placed over the report view's area so both pages are laid out at the same size.
        staticView->setGeometry(window.WebBrowser1->geometry());
        window.resize(900, 700);
        window.show();
        QElapsedTimer clock;
        clock.start();
        staticView->Navigate(QuranReader::pageAddress(kStaticPage));
        // Waits up to a minute for the load to finish.
        staticView->waitForLoad(60000);
        staticView->runScript(kLayoutScript);
        // As with the report, the first pass is a warm-up and is not recorded.
        if (round > 0)
            staticMs.append(msSince(clock));
    }

    // Every figure printed here is for the translation search.
    const double engine = translationEngine.wallMs;
    const double engineCpu = translationEngine.cpuMs;
    const int matches = translationEngine.matches;
    const double report = BenchClock::median(reportMs);
    const double statics = BenchClock::median(staticMs);
    std::printf("Search of the translation for \"%s\", suras 1-114: %d matching verses, %d list "
                "entries\n",
                qPrintable(kKeyword), matches, entries);
    std::printf("  engine alone (no list)     %8.1f ms  (median of %d; target < 20 ms) %s\n",
                engine, 4 * rounds, verdict(engine < 20));
    std::printf("  engine alone, processor    %8.1f ms  (median; best wall %.1f ms)\n", engineCpu,
                translationEngine.bestMs);
    printRatio("search window, list filled", translationWindow.ms, engine);
    for (const auto& [word, figures] : arabicEngine) {
        std::printf("Search of the Arabic text by its letters for \"%s\", suras 1-114: %d "
                    "matching verses\n",
                    qPrintable(word), figures.matches);
        std::printf("  engine alone (no list)     %8.1f ms  (median of %d; target < 30 ms) %s\n",
                    figures.wallMs, 4 * rounds, verdict(figures.wallMs < 30));
        std::printf("  engine alone, processor    %8.1f ms  (median; best wall %.1f ms)\n",
                    figures.cpuMs, figures.bestMs);
        if (word == kArabicWindowKeyword) {
            std::printf("  (window: %d entries)\n", arabicWindow.entries);
            printRatio("search window, list filled", arabicWindow.ms, figures.wallMs);
        }
    }
    for (const auto& [word, figures] : transliterationEngine) {
        std::printf("Search of the transliteration by its letters for \"%s\", suras 1-114: %d "
                    "matching verses\n",
                    qPrintable(word), figures.matches);
        std::printf("  engine alone (no list)     %8.1f ms  (median of %d; target <= 30 ms) %s\n",
                    figures.wallMs, 4 * rounds, verdict(figures.wallMs <= 30));
        std::printf("  engine alone, processor    %8.1f ms  (median; best wall %.1f ms)\n",
                    figures.cpuMs, figures.bestMs);
    }
    std::printf("Report of all %d entries (%lld characters of markup, built in %.1f ms)\n", entries,
                qint64(markup.size()), markupMs);
    std::printf("  report shown and laid out  %8.1f ms  (median of %lld)\n", report,
                qint64(reportMs.size()));
    std::printf("  same markup, static page   %8.1f ms  (median of %lld)\n", statics,
                qint64(staticMs.size()));
    // Report 300 ms against static 240 ms gives 1.25, which meets the 1.5 target.
    std::printf("  report / static   %5.2f (target <= 1.50) %s\n", report / statics,
                verdict(report / statics <= 1.5));

    // Both scripts of the Arabic text, engine and window, for the most
    // frequent word and one the scripts spell differently.
    std::printf("The Arabic text in either script, by its letters, suras 1-114\n");
    for (const QString& script : {QStringLiteral("Simple"), QStringLiteral("Uthmani")}) {
        // Saving the script changes the library file that values() returns on the next line; the
        // setting stays at the last script, Uthmani, when the program ends.
        context.settings().save(Setting::ArabicScript, script);
        const QString library = context.settings().values().ArabicLibraryFile;
        for (const QString& word : {QStringLiteral("الله"), QStringLiteral("الصلاة")}) {
            const EngineFigures figures =
                timeEngine(library, false, Comparison::ArabicLetters, word, captions, 4 * rounds);
            // The window search runs after the setting is saved, so it is meant to search the same
            // script the engine just did.
            const WindowFigures window = timeWindow(find, SearchScope::kArabic, word, rounds);
            std::printf("  %-8s \"%s\": %d verses, engine %.1f ms, window %.1f ms (%d entries)\n",
                        qPrintable(script), qPrintable(word), figures.matches, figures.wallMs,
                        window.ms, window.entries);
            printRatio("  window / engine", window.ms, figures.wallMs);
        }
    }
    return 0;
}
