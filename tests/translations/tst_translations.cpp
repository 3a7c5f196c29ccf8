/*
 * Tests adding verse files as translation libraries through AddedTranslations, with no window.
 * init points user and system settings and XDG_DATA_HOME into a fresh temporary home, so each case
 * starts with no added cultures. Helpers turn the built-in tab-separated source into the bar
 * layout, compose sura pages against a stub host, and snapshot settings and data to show that
 * refused files change nothing. The crash and concurrency cases run this same executable as a
 * child adder through main's --add-once and --add-loop modes, then check that the settings and the
 * library folder agree.
 */
#include "AddedTranslations.h"
#include "ChapterInfoPage.h"
#include "RegSetting.h"
#include "ResReader.h"
#include "Settings.h"
#include "SettingsModel.h"
#include "support/FakeComposerView.h"
#include "SuraPageComposer.h"
#include "SuraVerses.h"
#include "TextLanguage.h"
#include "UserLibraries.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopedPointer>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

// Translations added from verse files: the library built from the file
// shows as the built-in one does, bad files change nothing, and the added
// translation outlives a restart and a culture change until it is removed.
class TestTranslations : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home_; // settings and the user's data folder
    // Shared by all cases; files are overwritten by name, and badFilesChangeNothing removes its
    // "bad" entry.
    QTemporaryDir sources_;               // the verse files the reader picks
    // Verse count of each sura from the built-in resources, index 0 for sura 1; loaded once in
    // initTestCase and passed to every addFile.
    QList<int> counts_;

    static QString pickthallPath() {
        return QStringLiteral(MIRAVEL_DATA_DIR "/translation-en-pickthall.tsv");
    }

    // The built-in translation's source in the exchange layout
    // `sura|verse|text`, its comment lines kept; `edit` changes the text.
    QString pickthallWithBars(const QString& name,
                              const std::function<void(QByteArray&)>& edit = {}) {
        QFile source(pickthallPath());
        if (!source.open(QIODevice::ReadOnly))
            return {};
        QByteArray text;
        // Empty lines are dropped and lines starting with # are kept as they are, since the cases
        // read the suggested name and notice from them.
        for (const QByteArray& line : source.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            if (line.startsWith('#')) {
                text += line + '\n';
                continue;
            }
            // Only the first two tabs become bars, splitting off the sura and verse while any tab
            // inside the text stays; each verse line must hold at least two tabs.
            const qsizetype first = line.indexOf('\t');
            const qsizetype second = line.indexOf('\t', first + 1);
            QByteArray row = line;
            row[first] = '|';
            row[second] = '|';
            text += row + '\n';
        }
        // The edit sees the whole file already in the bar layout, so edits are written as
        // sura|verse|text.
        if (edit)
            edit(text);
        return write(name, text);
    }

    // Writes under sources_; a failed open or short write gives an empty path, which callers check
    // or hand on to addFile.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = sources_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Builds a details callback that accepts any file under the given name and slot, with an empty
    // language.
    static AddedTranslations::AskDetails
    answer(const QString& name, AddedTranslations::Slot slot = AddedTranslations::Translation) {
        return [name, slot](const TranslationSource&) {
            return std::optional<AddedTranslations::Details>({name, slot, QString()});
        };
    }

    // The body of sura `sura` as the page composer writes it.
    static QString page(int sura, const QString& order, const QString& translation,
                        const QString& transliteration = QStringLiteral("Etx3.dll")) {
        return composed(sura, order, translation, transliteration).body;
    }

    static FakeComposerView composed(int sura, const QString& order, const QString& translation,
                                     const QString& transliteration = QStringLiteral("Etx3.dll")) {
        // cancel stays false, so the composer is never told to stop partway.
        bool cancel = false;
        // The host's callbacks are stubs: page addresses get a fixed prefix, tree texts and
        // English names come from the sura number, and selection, focus and yielding do nothing,
        // so the body depends only on the order and the library files.
        ComposerHost host;
        host.orderString = order;
        host.arabicLibraryFile = QStringLiteral("miravel.exe");
        host.translationLibraryFile = translation;
        host.transliterationLibraryFile = transliteration;
        host.pageAddress = [](const QString& name) { return QStringLiteral("res:page/") + name; };
        host.treeNodeText = [](int n) { return QStringLiteral("%1- Name").arg(n); };
        host.englishName = [](int n) { return QStringLiteral("English %1").arg(n); };
        host.selectSuraNode = [](int) {};
        host.focusTree = [] {};
        host.yield = [] {};
        host.cancelDisplay = &cancel;
        // The composer writes into this fake view, which keeps the body, the opening line and its
        // language for the cases to inspect.
        FakeComposerView view;
        SuraPageComposer composer;
        composer.DispalyHTML(100 + sura, host, view);
        return view;
    }

    // A copy of this test program that adds `file` as a translation named
    // `name` to the store under `home` (see main below).
    static QProcess* startAdding(const QString& home, const QString& file, const QString& name,
                                 bool loop = false) {
        // The caller owns the returned process, and the cases wrap it in QScopedPointer; the
        // child's errors go to this process's stderr while its stdout stays readable for the
        // loop's + markers.
        auto* child = new QProcess;
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(
            QCoreApplication::applicationFilePath(),
            {loop ? QStringLiteral("--add-loop") : QStringLiteral("--add-once"), home, file, name});
        return child;
    }

    // Every culture the user's file holds is whole: a name and its three
    // libraries, each added one on the disc; every added library on the disc
    // but the newest is named by one.
    void verifyCulturesWhole() {
        // Reads the settings file directly rather than through Settings, so it sees exactly what a
        // killed child left on disc.
        QSettings file(RegSetting::UserFileName(QStringLiteral("Miravel")), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Cultures"));
        for (const QString& number : file.childGroups()) {
            file.beginGroup(number);
            const QStringList keys = file.childKeys();
            QVERIFY2(keys.contains(QStringLiteral("Name")), qPrintable(number));
            // Cultures with an empty name, and culture 1, are left unchecked; every other culture
            // must hold all three library keys.
            if (!file.value(QStringLiteral("Name")).toString().isEmpty() && number != "1") {
                for (const char* key : {"dll", "dll2", "dll3"})
                    QVERIFY2(keys.contains(QLatin1String(key)), qPrintable(number + key));
                for (const char* key : {"dll2", "dll3"}) {
                    const QString library = file.value(QLatin1String(key)).toString();
                    // Only user libraries have a file of their own to check; built-in names are
                    // skipped.
                    if (UserLibraries::isUserLibrary(library))
                        QVERIFY2(QFileInfo(UserLibraries::pathOf(library)).isFile(),
                                 qPrintable(library));
                }
            }
            file.endGroup();
        }
    }

    // What the user's settings file and data folder hold, to tell that a
    // refused file changed nothing.
    QStringList snapshot() const {
        QStringList state;
        QFile settings(RegSetting::UserFileName(QStringLiteral("Miravel")));
        // A missing settings file is recorded as a fixed marker, so before and after still
        // compare.
        state << (settings.open(QIODevice::ReadOnly) ? QString::fromUtf8(settings.readAll())
                                                     : QStringLiteral("<no settings file>"));
        // QDir::System takes in pipes and other special files, and each entry is recorded with its
        // size, so a half-written library or a stray file changes the snapshot.
        QDirIterator it(home_->filePath(QStringLiteral("data")),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            state << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size());
        }
        return state;
    }

    // A fresh Settings read on each call mirrors a restart; code 2 gives the translation library
    // and any other code the transliteration library.
    static QString libraryFile(int code) {
        Settings settings;
        ReadAppSettings(settings);
        return code == 2 ? settings.values().TranslationLibraryFile
                         : settings.values().TransliterationLibraryFile;
    }

private slots:
    void initTestCase() {
        // main sets the same application and organisation names in the child, so both processes
        // resolve the same settings file.
        QCoreApplication::setApplicationName(QStringLiteral("Miravel"));
        QCoreApplication::setOrganizationName(QStringLiteral("Talvesk"));
        // 114 suras with 286 verses in the second are checked, so later comparisons with counts_
        // rest on the expected table.
        counts_ = AddedTranslations::verseCounts(ResReader());
        QCOMPARE(counts_.size(), 114);
        QCOMPARE(counts_.at(1), 286);
    }

    // Fresh settings and a fresh data folder for every case.
    void init() {
        // Replacing home_ deletes the previous case's folder along with its settings and data.
        home_ = std::make_unique<QTemporaryDir>();
        // Both settings scopes are redirected under home_, so no real user or system settings are
        // read or written.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home_->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           home_->filePath(QStringLiteral("system")));
        // Data the program writes lands under home_/data, the folder snapshot walks.
        qputenv("XDG_DATA_HOME", home_->filePath(QStringLiteral("data")).toUtf8());
    }

    void pickthallAddedShowsAsBuiltIn() {
        const QString path = pickthallWithBars(QStringLiteral("en.pickthall.txt"));
        QVERIFY(!path.isEmpty());
        Settings settings;
        ReadAppSettings(settings);
        const auto failure =
            AddedTranslations(settings).addFile(path, counts_, [](const TranslationSource& source) {
                // The comment lines name it as the built-in one is named.
                return std::optional<AddedTranslations::Details>(
                    {source.suggestedName, AddedTranslations::Translation, QString()});
            });
        // addFile returns a message on failure and nothing on success, so !failure means the file
        // was added.
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        const auto added = AddedTranslations(settings).list();
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().name, QStringLiteral("English (Pickthall)"));
        // The first added culture gets number 2, after the program's own culture 1.
        QCOMPARE(added.first().culture, 2);
        const QString library = added.first().library;
        QVERIFY(UserLibraries::isUserLibrary(library));
        QVERIFY(QFileInfo(UserLibraries::pathOf(library)).isFile());
        // It is chosen at once, and the program's own language stays the first.
        QCOMPARE(libraryFile(2), library);
        QCOMPARE(settings.text(Setting::CultureName, 1), QStringLiteral("English"));

        // For each sura the page built from the added library must equal the built-in one, since
        // both hold the same text; sura 1 must also contain real verse text, so two empty pages
        // cannot match.
        for (const int sura : {1, 2, 58}) {
            const QString builtIn = page(sura, QStringLiteral("1/2"), QStringLiteral("Etx2.dll"));
            QVERIFY(sura != 1 || builtIn.contains(QStringLiteral("Lord of the Worlds")));
            QCOMPARE(page(sura, QStringLiteral("1/2"), library), builtIn);
        }
        // The captions are the program's own, but for the translation's name.
        ResReader reader;
        reader.LoadLibrary(library);
        // Caption 224 holds the translation's name, while other captions such as 201 are the
        // program's own.
        QCOMPARE(reader.LoadSTvar(224), QStringLiteral("English (Pickthall)"));
        QCOMPARE(reader.LoadSTvar(201), QStringLiteral("&File"));
        const QString notice = ChapterInfoPage::addedTranslationNotice(reader);
        QVERIFY(notice.contains(QStringLiteral("Name: Pickthall<br />")));
        QVERIFY(notice.contains(QStringLiteral("English (Pickthall)")));
    }

    // In place of the transliteration, verse k is verse k in every sura: the
    // translation's lead elements are left out.
    void addedAsTransliterationKeepsVersesInPlace() {
        const QString path = pickthallWithBars(QStringLiteral("p.txt"));
        Settings settings;
        QVERIFY(!AddedTranslations(settings).addFile(
            path, counts_,
            answer(QStringLiteral("Pickthall"), AddedTranslations::Transliteration)));
        // Added as a transliteration, the library goes to slot 3, slot 2 keeps the built-in
        // translation, and the order string gains 3.
        const QString library = libraryFile(3);
        QVERIFY(UserLibraries::isUserLibrary(library));
        QCOMPARE(libraryFile(2), QStringLiteral("Etx2.dll"));
        QVERIFY(settings.text(Setting::OrderString).split(QLatin1Char('/')).contains("3"));
        ResReader builtIn;
        builtIn.LoadLibrary(QStringLiteral("Etx2.dll"));
        ResReader added;
        added.LoadLibrary(library);
        // Each verse of the added library, read with false where the built-in one is read with
        // true, must match the built-in verse of the same number once trimmed.
        for (const int sura : {1, 47, 58}) {
            const SuraVerses expected = SuraVerses::read(builtIn, sura, true);
            const SuraVerses shown = SuraVerses::read(added, sura, false);
            QCOMPARE(shown.storedVerseCount(), counts_.at(sura - 1));
            for (int verse = 1; verse <= counts_.at(sura - 1); ++verse)
                QCOMPARE(shown.shownVerse(verse).trimmed(), expected.shownVerse(verse).trimmed());
        }
    }

    // Markup in a verse or a comment line is text to show, never markup.
    void markupShowsAsText() {
        const QString path = pickthallWithBars(QStringLiteral("m.txt"), [](QByteArray& text) {
            // Puts tags with an event handler into verse 1:1 and a script element into a new first
            // comment line; the given name also holds tags.
            text.replace("1|1|In the name", "1|1|<b onclick='x()'>In</b> the name");
            text.prepend("# <script>alert(1)</script>\n");
        });
        Settings settings;
        QVERIFY(!AddedTranslations(settings).addFile(path, counts_,
                                                     answer(QStringLiteral("<i>M</i>"))));
        const QString library = libraryFile(2);
        const QString body = page(1, QStringLiteral("2"), library);
        // The tags must come out escaped in both page and notice, with no live element left.
        QVERIFY(body.contains(QStringLiteral("&lt;b onclick='x()'&gt;In&lt;/b&gt; the name")));
        QVERIFY(!body.contains(QStringLiteral("<b ")));
        ResReader reader;
        reader.LoadLibrary(library);
        const QString notice = ChapterInfoPage::addedTranslationNotice(reader);
        QVERIFY(notice.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
        QVERIFY(notice.contains(QStringLiteral("&lt;i&gt;M&lt;/i&gt;")));
        QVERIFY(!notice.contains(QStringLiteral("<script")));
    }

    void badFilesChangeNothing_data() {
        // Each row gives a kind of bad input, an edit on the bar-layout file, and the text the
        // failure must contain.
        QTest::addColumn<QString>("kind"); // file, folder, pipe, huge
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const char* kind, const QByteArray& edit,
                            const char* message) {
            QTest::newRow(name) << QString::fromLatin1(kind) << edit << QString::fromUtf8(message);
        };
        // An edit is "find=>replacement" on the Pickthall file in the bar layout.
        row("not UTF-8", "file", "1|1|In the name=>1|1|In the \xE9name", "is not UTF-8 text");
        row("malformed line", "file", "1|2|=>1 2 ", "Line 21: not a line \"sura|verse|text\"");
        row("sura out of range", "file", "114|6|Of the jinn and of mankind.=>115|1|x",
            "there is no verse 115:1");
        row("verse out of range", "file", "1|7|=>1|8|", "there is no verse 1:8");
        // A leading # turns verse 2:255 into a comment line, so it is missing when 2:256 follows.
        row("verse missing", "file", "2|255|=>#2|255|", "verse 2:255 is missing before it");
        // Renumbering 2:256 as 2:255 gives one verse number twice.
        row("verse twice", "file", "2|256|=>2|255|", "verse 2:255 is given twice");
        // An empty replacement wipes the text of the last verse's line.
        row("last verse missing", "file", "114|6|Of the jinn and of mankind.=>",
            "Verse 114:6 is missing at the end");
        row("no verses", "file", "", "holds no verses");
        row("folder", "folder", "", "is a folder, not a verse file");
        row("pipe", "pipe", "", "is not a plain file");
        row("100 MB", "huge", "", "is larger than 16 MiB");
    }
    void badFilesChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, edit);
        QFETCH(QString, message);
        // A translation added before: the bad file must leave it alone too.
        Settings settings;
        // A good translation is added first, so the snapshot covers an existing culture and
        // library that the bad file must leave alone.
        QVERIFY(!AddedTranslations(settings).addFile(pickthallWithBars(QStringLiteral("ok.txt")),
                                                     counts_, answer(QStringLiteral("Before"))));
        QString path = sources_.filePath(QStringLiteral("bad"));
        // Clears whatever an earlier row left at this path, be it file, pipe or folder.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("huge")) {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(100 * 1024 * 1024)); // sparse: no 100 MB written
        } else if (edit.isEmpty()) {
            path = write(QStringLiteral("bad"), "# comments only\n");
        } else {
            // The find text is what precedes the first '=', and the replacement what follows "=>":
            // "1|7|=>1|8|" gives find "1|7|" and replacement "1|8|". A find text holding '=' would
            // be cut short.
            const QList<QByteArray> parts = edit.split('=');
            const QByteArray from = parts.first();
            const QByteArray to = edit.mid(from.size() + 2);
            path = pickthallWithBars(QStringLiteral("bad"), [&](QByteArray& text) {
                QVERIFY(text.contains(from));
                // Only the first occurrence is replaced, so each edit changes one line.
                text.replace(text.indexOf(from), from.size(), to);
            });
        }
        // Taken after the good add and the bad input are in place, so only addFile's own effects
        // can change it.
        const QStringList before = snapshot();
        bool asked = false;
        const auto failure =
            AddedTranslations(settings).addFile(path, counts_, [&asked](const TranslationSource&) {
                asked = true;
                return std::optional<AddedTranslations::Details>();
            });
        QVERIFY(failure);
        QVERIFY2(failure->contains(message), qPrintable(*failure));
        QVERIFY(failure->contains(QStringLiteral("Nothing was added.")));
        QVERIFY(!asked);
        QCOMPARE(snapshot(), before);
        // Removes the bad input so the next row starts clean.
        QFile::remove(path);
        QDir(path).removeRecursively();
    }

    // Where the library cannot be stored, nothing half written stays and
    // the settings are untouched.
    void unwritableDataFolderChangesNothing() {
        const QString path = pickthallWithBars(QStringLiteral("p.txt"));
        const QString folder = UserLibraries::folder();
        // The folder's parent is made first so a plain file can stand where the library folder
        // belongs, which keeps the folder from being created.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Settings settings;
        // Taken after the blocking file exists, so only the add's effects are compared.
        const QStringList before = snapshot();
        const auto failure =
            AddedTranslations(settings).addFile(path, counts_, answer(QStringLiteral("X")));
        QVERIFY(failure);
        QVERIFY2(failure->contains(QStringLiteral("cannot be made")), qPrintable(*failure));
        QCOMPARE(snapshot(), before);
    }

    // A library left half written by a stopped program goes at the next
    // add; a fresh one may be another copy's at work and stays.
    void stalePartialLibrariesGo() {
        QVERIFY(QDir().mkpath(UserLibraries::folder()));
        // Makes a .part file with a little content whose modification time is set back by the
        // given number of seconds.
        const auto partial = [](const QString& name, qint64 secondsAgo) {
            const QString path = UserLibraries::folder() + QLatin1Char('/') + name;
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("qres");
            file.flush(); // else closing would write, and date, it anew
            file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                             QFileDevice::FileModificationTime);
            return path;
        };
        // One two hours old and one a minute old; the add must remove the first and keep the
        // second.
        const QString old = partial(QStringLiteral("Translation-1.dll.part"), 2 * 3600);
        const QString fresh = partial(QStringLiteral("Translation-2.dll.part"), 60);
        Settings settings;
        QVERIFY(!AddedTranslations(settings).addFile(pickthallWithBars(QStringLiteral("p.txt")),
                                                     counts_, answer(QStringLiteral("P"))));
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(QFileInfo::exists(fresh));
    }

    // A copy of the program killed at any moment of an add leaves either
    // the whole culture or none; a library it named in no culture goes at
    // the next add.
    void addKilledAnywhereLeavesWholeCultures() {
        const QString path = pickthallWithBars(QStringLiteral("k.txt"));
        // Twenty kills, each at a different fraction of an add.
        constexpr int kRounds = 20;
        for (int round = 0; round < kRounds; ++round) {
            QScopedPointer<QProcess> child(
                startAdding(home_->path(), path, QStringLiteral("K%1").arg(round), true));
            QVERIFY(child->waitForStarted());
            // The time one add takes, from the begin of one to the next;
            // the kill then falls at a point spread over a whole add.
            QElapsedTimer add;
            // Reads until two + markers have arrived; the timer starts at the first, so when the
            // second arrives it has measured one whole add, and the kill then falls during the
            // second.
            for (int begun = 0; begun < 2;) {
                QVERIFY(child->waitForReadyRead(120000));
                begun += int(child->readAll().count('+'));
                if (begun == 1 && !add.isValid())
                    add.start();
            }
            // Sleeps round/20 of one add: with adds of 400 ms, round 5 waits 100 ms, and round 0
            // kills right as the add begins.
            QTest::qSleep(int(add.elapsed() * round / kRounds));
            ::kill(pid_t(child->processId()), SIGKILL);
            QVERIFY(child->waitForFinished());
            // After every kill each culture in the settings must be whole.
            verifyCulturesWhole();
        }
        // The next add leaves exactly the libraries the cultures name.
        Settings settings;
        // One more add in this process must clear any library no culture names, after which the
        // .dll files on disc are exactly the named ones.
        QVERIFY(!AddedTranslations(settings).addFile(path, counts_, answer(QStringLiteral("L"))));
        verifyCulturesWhole();
        QSet<QString> named;
        for (const auto& entry : AddedTranslations(settings).list())
            named.insert(UserLibraries::fileNameOf(entry.library));
        const QStringList onDisc =
            QDir(UserLibraries::folder()).entryList({QStringLiteral("*.dll")}, QDir::Files);
        QCOMPARE(QSet<QString>(onDisc.cbegin(), onDisc.cend()), named);
    }

    // Two copies adding at the same moment both succeed, each with its own
    // library and culture.
    void twoCopiesAddTogether() {
        const QString path = pickthallWithBars(QStringLiteral("t.txt"));
        // Both children start before either is waited on, so their adds can overlap; each must
        // then exit with 0.
        QScopedPointer<QProcess> first(startAdding(home_->path(), path, QStringLiteral("First")));
        QScopedPointer<QProcess> second(startAdding(home_->path(), path, QStringLiteral("Second")));
        QVERIFY(first->waitForFinished(120000));
        QVERIFY(second->waitForFinished(120000));
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(second->exitCode(), 0);
        Settings settings;
        const auto added = AddedTranslations(settings).list();
        QCOMPARE(added.size(), 2);
        QStringList names{added.at(0).name, added.at(1).name};
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
        QVERIFY(added.at(0).library != added.at(1).library);
        for (const auto& entry : added)
            QVERIFY(ResReader::openLibrary(entry.library));
        // No partial library file may remain once both have finished.
        QVERIFY(QDir(UserLibraries::folder())
                    .entryList({QStringLiteral("*.part")}, QDir::Files)
                    .isEmpty());
    }

    // Settings edited by hand may name a library with a path: removing its
    // culture deletes nothing outside the data folder.
    void removeDeletesOnlyInTheDataFolder_data() {
        // Library names that try to leave the data folder, by .. or by an absolute path.
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << QStringLiteral("added:../outside.dll");
        QTest::newRow("two up") << QStringLiteral("added:../../outside.dll");
        QTest::newRow("absolute") << QStringLiteral("added:/OUTSIDE");
    }
    void removeDeletesOnlyInTheDataFolder() {
        QFETCH(QString, name);
        QVERIFY(QDir().mkpath(UserLibraries::folder()));
        // mid(6) drops the "added:" prefix. A relative name resolves against the library folder,
        // so "../outside.dll" lands in its parent; the absolute row uses a file in home_ instead
        // and rewrites name to point at it.
        QString target = name.mid(6);
        target = target == QLatin1String("/OUTSIDE")
                     ? home_->filePath(QStringLiteral("outside.dll"))
                     : UserLibraries::folder() + QLatin1Char('/') + target;
        if (name.endsWith(QLatin1String("OUTSIDE")))
            name = QStringLiteral("added:") + target;
        // The target gets content, so its survival after the removal shows nothing outside the
        // data folder was deleted.
        QFile outside(target);
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("keep me");
        outside.close();
        Settings settings;
        // Hand-written settings: culture 1 is the program's own and culture 2 names the crafted
        // library.
        QVERIFY(settings.save(Setting::CultureName, QStringLiteral("English"), 1));
        QVERIFY(settings.save(Setting::CultureName, QStringLiteral("Crafted"), 2));
        QVERIFY(settings.save(Setting::CultureTranslationLibrary, name, 2));
        QCOMPARE(AddedTranslations(settings).list().size(), 1);
        // Removing the crafted culture succeeds and lists nothing more, yet the target file must
        // remain.
        QVERIFY(!AddedTranslations(settings).remove(2));
        QVERIFY(AddedTranslations(settings).list().isEmpty());
        QVERIFY(QFileInfo::exists(target));
    }

    // The language a file gives (or the reader chose) is set on every
    // paragraph of the translation, right to left where the language is
    // written so, and its first verse stands under the basmala.
    void languageMarksTheParagraphs_data() {
        QTest::addColumn<QByteArray>("comment");
        // "-" passes the file's own language through; any other value stands for what the reader
        // typed.
        QTest::addColumn<QString>("chosen"); // what the reader gives; "-": as the file says
        QTest::addColumn<QString>("opening");
        QTest::newRow("French by name") << QByteArray("# Language: French\n") << "-"
                                        << QStringLiteral("<p class='Trans' lang='fr' dir='ltr'>");
        QTest::newRow("Urdu by code") << QByteArray("# Language: ur\n") << "-"
                                      << QStringLiteral("<p class='Trans' lang='ur' dir='rtl'>");
        QTest::newRow("chosen in the window")
            << QByteArray() << "zh" << QStringLiteral("<p class='Trans' lang='zh' dir='ltr'>");
    }
    void languageMarksTheParagraphs() {
        QFETCH(QByteArray, comment);
        QFETCH(QString, chosen);
        QFETCH(QString, opening);
        const QString path = pickthallWithBars(QStringLiteral("l.txt"), [&](QByteArray& text) {
            text.prepend(comment);
            text.replace("1|1|In the name of Allah", "1|1|Au nom d'Allah");
        });
        Settings settings;
        const auto failure = AddedTranslations(settings).addFile(
            path, counts_, [&](const TranslationSource& source) {
                return std::optional<AddedTranslations::Details>(
                    {QStringLiteral("L"), AddedTranslations::Translation,
                     chosen == QLatin1String("-") ? source.language : chosen});
            });
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        const FakeComposerView view = composed(2, QStringLiteral("1/2"), libraryFile(2));
        // One opening tag for each verse of sura 2; the Arabic paragraphs keep their own language
        // and right-to-left direction.
        QCOMPARE(view.body.count(opening), counts_.at(1));
        QVERIFY(view.body.contains(QStringLiteral("<p class='main' lang='ar' dir='rtl'>")));
        QVERIFY2(view.openingLine.startsWith(QStringLiteral("Au nom d'Allah")),
                 qPrintable(view.openingLine));
        // The expected language is the fourth field between apostrophes: "<p class='Trans'
        // lang='fr' dir='ltr'>" splits into "<p class=", "Trans", " lang=", "fr" and more, and
        // section 3 is "fr".
        QCOMPARE(view.openingLanguage, QString(opening).section(QLatin1Char('\''), 3, 3));
        // The built-in translation keeps the template's own line.
        const FakeComposerView builtIn = composed(2, QStringLiteral("1/2"), "Etx2.dll");
        // With the built-in library the composer gives no opening line, so the template's own text
        // stays.
        QVERIFY(builtIn.openingLine.isEmpty());
    }

    void languageFromTheFileOrItsLetters_data() {
        QTest::addColumn<QStringList>("comments");
        QTest::addColumn<QString>("verse");
        // Each row gives comment lines and a verse, the language expected from the comments and
        // the one guessed from the verse; "x" alone is guessed as en.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("guess");
        // A space before the key is accepted, a region subtag is kept, and an unknown language
        // name gives an empty result.
        QTest::newRow("English name") << QStringList{" Language: Urdu"} << "x"
                                      << "ur"
                                      << "en";
        QTest::newRow("code with region") << QStringList{"Language: zh-Hans"} << "x"
                                          << "zh-Hans"
                                          << "en";
        QTest::newRow("unknown name") << QStringList{"Language: Klingon"} << "x"
                                      << ""
                                      << "en";
        // These rows have no comments, so the language is empty and only the guess from each
        // script's letters is tested.
        QTest::newRow("Urdu letters")
            << QStringList{} << QStringLiteral("وہ بڑا رحم کرنے والا ہے") << ""
            << "ur";
        QTest::newRow("Arabic letters") << QStringList{} << QStringLiteral("بسم الله الرحمن") << ""
                                        << "ar";
        QTest::newRow("Chinese") << QStringList{} << QStringLiteral("奉至仁至慈的安拉之名") << ""
                                 << "zh";
        QTest::newRow("French letters")
            << QStringList{} << QStringLiteral("le Très Miséricordieux") << ""
            << "fr";
    }
    void languageFromTheFileOrItsLetters() {
        QFETCH(QStringList, comments);
        QFETCH(QString, verse);
        QFETCH(QString, language);
        QFETCH(QString, guess);
        QCOMPARE(TranslationSource::languageFromComments(comments), language);
        QCOMPARE(TextLanguage::guessFrom(verse), guess);
    }

    void survivesRestartAndCultureChangeUntilRemoved() {
        Settings settings;
        // A becomes culture 2 and B culture 3, and the later add, B, is the one chosen.
        QVERIFY(!AddedTranslations(settings).addFile(pickthallWithBars(QStringLiteral("a.txt")),
                                                     counts_, answer(QStringLiteral("A"))));
        QVERIFY(!AddedTranslations(settings).addFile(pickthallWithBars(QStringLiteral("b.txt")),
                                                     counts_, answer(QStringLiteral("B"))));
        const auto added = AddedTranslations(settings).list();
        QCOMPARE(added.size(), 2);
        const QString a = added.at(0).library;
        const QString b = added.at(1).library;
        QVERIFY(a != b);

        // A restart reads the stored choice afresh; the library still opens.
        QCOMPARE(libraryFile(2), b);
        QVERIFY(ResReader::openLibrary(b));
        // Another language and back.
        QVERIFY(settings.save(Setting::Culture, QStringLiteral("1")));
        QCOMPARE(libraryFile(2), QStringLiteral("Etx2.dll"));
        QVERIFY(settings.save(Setting::Culture, QStringLiteral("2")));
        QCOMPARE(libraryFile(2), a);
        QCOMPARE(page(58, QStringLiteral("2"), a),
                 page(58, QStringLiteral("2"), QStringLiteral("Etx2.dll")));

        // Removing the chosen one returns to the built-in translation; the
        // later one moves up and keeps its library.
        QVERIFY(!AddedTranslations(settings).remove(2));
        // Removing culture 2 while it was chosen brings back the built-in library and deletes A's
        // library file.
        QCOMPARE(libraryFile(2), QStringLiteral("Etx2.dll"));
        QVERIFY(!QFileInfo::exists(UserLibraries::pathOf(a)));
        const auto left = AddedTranslations(settings).list();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().culture, 2);
        QCOMPARE(left.first().name, QStringLiteral("B"));
        QCOMPARE(left.first().library, b);
        // B moves into culture 2 and culture 3 is left empty.
        QVERIFY(settings.text(Setting::CultureName, 3).isEmpty());

        // Removing one that is not chosen keeps the choice.
        QVERIFY(!AddedTranslations(settings).remove(2));
        QCOMPARE(settings.text(Setting::Culture), QStringLiteral("1"));
        QVERIFY(AddedTranslations(settings).list().isEmpty());
        QVERIFY(!QFileInfo::exists(UserLibraries::pathOf(b)));
        // The program's own culture cannot be removed, so a message comes back.
        QVERIFY(AddedTranslations(settings).remove(1)); // the program's own: refused
    }
};

// Run as a copy of the program that adds a translation: "--add-once home
// file name" adds it once; "--add-loop ..." adds it again and again, writing
// "+" as each add begins, until it is killed.
int main(int argc, char** argv) {
    // Exactly four arguments after the program name, the first one of the two flags, select child
    // mode; anything else runs the tests.
    if (argc == 5 && (qstrcmp(argv[1], "--add-once") == 0 || qstrcmp(argv[1], "--add-loop") == 0)) {
        QCoreApplication app(argc, argv);
        // The same names and redirected settings and data paths as init, rooted at the home the
        // parent passes, so the child writes into the parent's store.
        QCoreApplication::setApplicationName(QStringLiteral("Miravel"));
        QCoreApplication::setOrganizationName(QStringLiteral("Talvesk"));
        const QString home = QString::fromLocal8Bit(argv[2]);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           home + QStringLiteral("/system"));
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
        // The child reads the verse counts itself, as initTestCase does.
        const QList<int> counts = AddedTranslations::verseCounts(ResReader());
        const bool loop = qstrcmp(argv[1], "--add-loop") == 0;
        Settings settings;
        for (int n = 0;; ++n) {
            if (loop) {
                // The + is flushed before each add so the parent can time the adds from its pipe.
                fputs("+", stdout);
                fflush(stdout);
            }
            const auto failure = AddedTranslations(settings).addFile(
                QString::fromLocal8Bit(argv[3]), counts, [&](const TranslationSource&) {
                    return std::optional<AddedTranslations::Details>(
                        {QString::fromLocal8Bit(argv[4]) + (loop ? QString::number(n) : QString()),
                         AddedTranslations::Translation, QString()});
                });
            // Any failure prints its message and ends the child with exit code 1, which
            // twoCopiesAddTogether sees as a non-zero exit.
            if (failure) {
                fprintf(stderr, "%s\n", qPrintable(*failure));
                return 1;
            }
            // Once mode returns after its single add; loop mode runs until it is killed.
            if (!loop)
                return 0;
        }
    }
    // Without the child flags the program runs the test class with the given arguments.
    QCoreApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
