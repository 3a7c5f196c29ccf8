/*
 * Tests Settings over a fresh StoreFolders store: saving values, the valueChanged signal,
 * whole-key updates through a callback, keys that only the user file may hold, the derived
 * AppSettings values and the Arabic script chosen for a new reader. init gives every test slot a
 * new store and a new Settings, and cleanup releases them in reverse order. Most tests first seed
 * the user or system file through the store. They then act through Settings and check both the
 * returned success flag and the valueChanged emissions, which a QSignalSpy records and announced
 * turns into section and value-name pairs.
 */
#include "ArabicScripts.h"
#include "Settings.h"
#include "support/StoreFolders.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The name every Settings here is built with; the second Settings in valuesFollowTheStore uses it
// too, so both reach the same stored values.
const QString App = QStringLiteral("Miravel");

using Announced = QList<QStringList>; // section, value name

// Keeps the first two signal arguments of each recorded emission as strings, in emission order, so
// a comparison checks which values changed and in what sequence; an empty spy gives an empty list.
Announced announced(const QSignalSpy& spy) {
    Announced out;
    for (const QList<QVariant>& signal : spy)
        out << QStringList{signal.at(0).toString(), signal.at(1).toString()};
    return out;
}

// Bookmark 1 added to the key as the bookmark store adds it.
std::optional<StoredKey> withBookmarkOne(StoredKey key) {
    // In a StoredKey the empty-named subsection holds the key's own values and "1" holds the first
    // bookmark, the same layout readKey returns below. Returning a value rather than nullopt is
    // what makes updateKey store the result.
    key[QString()]["BookMarks"] = QStringLiteral("1");
    key[QStringLiteral("1")]["Name"] = QStringLiteral("2:255  x");
    return key;
}

} // namespace

// The settings over a fresh store: the one way to the stored values, whose
// change signal tells of real changes only.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // A new store per test, so no file written by one test is seen by the next.
    void init() {
        m_store = std::make_unique<StoreFolders>();
        m_settings = std::make_unique<Settings>(App);
    }
    // The Settings is released before the store it was created over, the reverse of init.
    void cleanup() {
        m_settings.reset();
        m_store.reset();
    }

    void saveAnnouncesRealChangesOnly_data();
    void saveAnnouncesRealChangesOnly();
    void failedWritesAnnounceNothing();
    void keyUpdateAnnouncesEachChangedValue();
    void userOnlyKeysIgnoreTheSystemFile();
    void userOnlySections_data();
    void userOnlySections();
    void valuesFollowTheStore();
    void arabicScriptOfANewReader_data();
    void arabicScriptOfANewReader();
    void uthmaniStandsInForTheProgramsOwnTextOnly_data();
    void uthmaniStandsInForTheProgramsOwnTextOnly();

private:
    // A file where the user's settings folder should be: nothing can be saved.
    void blockUserFolder() const {
        // The file takes the path under the user folder, so the later writes in
        // failedWritesAnnounceNothing fail; QFile closes its handle when blocker leaves scope, but
        // the file stays on disk.
        QFile blocker(m_store->userFolder() + QStringLiteral("/Talvesk"));
        // QVERIFY in a void helper only returns from the helper, so a failure here is recorded
        // while the calling test goes on.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<StoreFolders> m_store;
    std::unique_ptr<Settings> m_settings;
};

// Each row gives the user file, the system file, the text to save and the number of valueChanged
// emissions expected; an empty byte array means that file is not written at all.
void TestSettings::saveAnnouncesRealChangesOnly_data() {
    QTest::addColumn<QByteArray>("userFile");
    QTest::addColumn<QByteArray>("systemFile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    QTest::newRow("first value") << QByteArray() << QByteArray() << "3" << 1;
    QTest::newRow("another value")
        << QByteArray("[Settings]\nSkin=1\n") << QByteArray() << "3" << 1;
    QTest::newRow("the same value")
        << QByteArray("[Settings]\nSkin=3\n") << QByteArray() << "3" << 0;
    // Section and value names match regardless of case, so the stored "skin=3" is the same value
    // and saving "3" changes nothing.
    QTest::newRow("the same under another spelling")
        << QByteArray("[settings]\nskin=3\n") << QByteArray() << "3" << 0;
    // A value from the system file counts as the current one, so saving the same text into the
    // user file is no change.
    QTest::newRow("the installer's value")
        << QByteArray() << QByteArray("[Settings]\nSkin=3\n") << "3" << 0;
    QTest::newRow("over the installer's value")
        << QByteArray() << QByteArray("[Settings]\nSkin=3\n") << "1" << 1;
    // An empty text is a value of its own, not the missing one.
    QTest::newRow("empty where nothing was") << QByteArray() << QByteArray() << "" << 1;
}

void TestSettings::saveAnnouncesRealChangesOnly() {
    QFETCH(QByteArray, userFile);
    QFETCH(QByteArray, systemFile);
    QFETCH(QString, text);
    QFETCH(int, changes);
    if (!userFile.isEmpty())
        m_store->writeUserFile(userFile);
    if (!systemFile.isEmpty())
        m_store->writeSystemFile(systemFile);
    QSignalSpy spy(m_settings.get(), &Settings::valueChanged);

    // save returns true even in the rows where nothing changes, so its result tells whether the
    // write succeeded, not whether anything changed.
    QVERIFY(m_settings->save(Setting::Skin, text));
    // The fallback is returned only when no value is stored, so the empty-text row shows that an
    // empty value really was stored.
    QCOMPARE(m_settings->text(Setting::Skin, QStringLiteral("<missing>"), 0), text);
    // Announced(changes, pair) repeats the pair changes times: an empty list for 0, a single
    // ("Settings", "Skin") for 1.
    QCOMPARE(announced(spy), Announced(changes, {"Settings", "Skin"}));
}

void TestSettings::failedWritesAnnounceNothing() {
    blockUserFolder();
    QSignalSpy spy(m_settings.get(), &Settings::valueChanged);

    // All three write paths (save, setOrderString and updateKey) report failure when the user
    // folder cannot be written.
    QVERIFY(!m_settings->save(Setting::Skin, QStringLiteral("3")));
    QVERIFY(!m_settings->setOrderString(QStringLiteral("3/1")));
    QVERIFY(!m_settings->updateKey(Setting::BookMarkList, withBookmarkOne));
    QCOMPARE(spy.count(), 0);
    // Nothing in effect pretends otherwise.
    QCOMPARE(m_settings->text(Setting::Skin), QStringLiteral("2"));
    QCOMPARE(m_settings->values().OrderString, QStringLiteral("1/2"));
}

void TestSettings::keyUpdateAnnouncesEachChangedValue() {
    QSignalSpy spy(m_settings.get(), &Settings::valueChanged);
    QVERIFY(m_settings->updateKey(Setting::BookMarkList, withBookmarkOne));
    // One updateKey that adds two values emits once per value; a subsection shows in the section
    // name as "BookMarks\\1".
    QCOMPARE(announced(spy), (Announced{{"BookMarks", "BookMarks"}, {"BookMarks\\1", "Name"}}));

    // The same content again, and an update that declines: no change.
    spy.clear();
    // Writing identical content still returns true but announces nothing, while the declining
    // callback below returns false.
    QVERIFY(m_settings->updateKey(Setting::BookMarkList, withBookmarkOne));
    QVERIFY(!m_settings->updateKey(Setting::BookMarkList,
                                   [](const StoredKey&) { return std::optional<StoredKey>(); }));
    QCOMPARE(spy.count(), 0);

    // Taking the bookmark away again, the whole key at once.
    QVERIFY(m_settings->updateKey(
        Setting::BookMarkList,
        [](const StoredKey&) {
            // With WholeKey replacement, subsections missing from the returned key are removed, so
            // bookmark 1's Name goes, and the key's own BookMarks value changes from "1" to an
            // empty text.
            return std::optional<StoredKey>(StoredKey{{"", {{"BookMarks", ""}}}});
        },
        RegistryStore::Replacement::WholeKey));
    // The removed subsection's value is announced before the key's own value, the reverse of the
    // order of the additions above.
    QCOMPARE(announced(spy), (Announced{{"BookMarks\\1", "Name"}, {"BookMarks", "BookMarks"}}));
}

void TestSettings::userOnlyKeysIgnoreTheSystemFile() {
    // The system file offers both a bookmark and a shared Skin value; only the Skin value may be
    // read.
    m_store->writeSystemFile("[BookMarks]\nBookMarks=1\n1\\Name=1:1  installer\n"
                             "[Settings]\nSkin=3\n");
    QCOMPARE(m_settings->text(Setting::BookMarkList, QStringLiteral("<missing>"), 0),
             QStringLiteral("<missing>"));
    QCOMPARE(m_settings->text(Setting::BookMarkName, QStringLiteral("<missing>"), 1),
             QStringLiteral("<missing>"));
    // With nothing of its own stored, a user-only key reads as a key with just an empty own
    // subsection, not as nullopt.
    QCOMPARE(m_settings->readKey(Setting::BookMarkList),
             std::optional<StoredKey>(StoredKey{{"", {}}}));
    QCOMPARE(m_settings->text(Setting::Skin), QStringLiteral("3")); // shared keys still do

    // A bookmark saved by the reader stands alone, not beside the installer's.
    QVERIFY(m_settings->updateKey(Setting::BookMarkList, withBookmarkOne));
    // Only the reader's bookmark is present; the installer's "1:1  installer" entry is not merged
    // in.
    QCOMPARE(m_settings->readKey(Setting::BookMarkList),
             std::optional<StoredKey>(
                 StoredKey{{"", {{"BookMarks", "1"}}}, {"1", {{"Name", "2:255  x"}}}}));
}

// isUserOnly looks at the first path element only, matching the bookmark section's whole name
// regardless of case; an empty path is never user-only.
void TestSettings::userOnlySections_data() {
    QTest::addColumn<QStringList>("keyPath");
    QTest::addColumn<bool>("userOnly");
    QTest::newRow("bookmark list") << QStringList{"BookMarks"} << true;
    QTest::newRow("one bookmark, other spelling") << QStringList{"bookmarks", "7"} << true;
    QTest::newRow("display settings") << QStringList{"Settings"} << false;
    QTest::newRow("a culture") << QStringList{"Cultures", "1"} << false;
    // A name that merely starts with the bookmark section's name does not count.
    QTest::newRow("a longer name") << QStringList{"BookMarksOld"} << false;
    QTest::newRow("no key") << QStringList{} << false;
}

void TestSettings::userOnlySections() {
    QFETCH(QStringList, keyPath);
    QFETCH(bool, userOnly);
    QCOMPARE(Setting::isUserOnly(keyPath), userOnly);
}

void TestSettings::valuesFollowTheStore() {
    // Two cultures are installed, and only culture 2 names a dll2 library.
    m_store->writeSystemFile("[Cultures]\n1\\Name=English\n2\\Name=Deutsch\n2\\dll2=de2.dll\n");
    QCOMPARE(m_settings->values().OrderString, QStringLiteral("1/2"));
    // Culture 1 names no dll2, so the translation library is the default.
    QCOMPARE(m_settings->values().TranslationLibraryFile, QStringLiteral("Etx2.dll"));

    // Saved elsewhere (the settings dialog, another copy of the program):
    // the values in effect are what is stored, at once.
    Settings elsewhere(App);
    QVERIFY(elsewhere.save(Setting::OrderString, QStringLiteral("3/1")));
    QVERIFY(elsewhere.save(Setting::Culture, QStringLiteral("2")));
    // No reload is called: values() reflects what the other Settings stored at once.
    QCOMPARE(m_settings->values().OrderString, QStringLiteral("3/1"));
    // Culture 2 is now selected, so its dll2 entry becomes the translation library.
    QCOMPARE(m_settings->values().TranslationLibraryFile, QStringLiteral("de2.dll"));

    // An order that names no library reads as the default.
    QVERIFY(elsewhere.save(Setting::OrderString, QStringLiteral("x/")));
    // "x/" names no library code, so the whole order falls back to "1/2".
    QCOMPARE(m_settings->values().OrderString, QStringLiteral("1/2"));
}

// A reader new to the program starts on the Uthmani script; one whose
// settings file is older than the choice keeps the Simple script.
void TestSettings::arabicScriptOfANewReader_data() {
    QTest::addColumn<QByteArray>("userFile"); // empty: none yet
    QTest::addColumn<QString>("script");
    QTest::newRow("new reader") << QByteArray() << ArabicScripts::kUthmani;
    // A user file that exists but holds no ArabicScript value comes from a reader who predates the
    // choice, who therefore keeps Simple.
    QTest::newRow("file from before the choice")
        << QByteArray("[Settings]\nSkin=2\n") << ArabicScripts::kSimple;
    QTest::newRow("chose Simple") << QByteArray("[Settings]\nArabicScript=Simple\n")
                                  << ArabicScripts::kSimple;
    // normalised ignores case, so "uthmani" matches kUthmani.
    QTest::newRow("chose Uthmani")
        << QByteArray("[Settings]\nArabicScript=uthmani\n") << ArabicScripts::kUthmani;
    // An unknown script name normalises to Simple.
    QTest::newRow("damaged value")
        << QByteArray("[Settings]\nArabicScript=Kufic\n") << ArabicScripts::kSimple;
}

void TestSettings::arabicScriptOfANewReader() {
    QFETCH(QByteArray, userFile);
    QFETCH(QString, script);
    if (!userFile.isEmpty())
        m_store->writeUserFile(userFile);
    // Run again below to show that a second start keeps the first result rather than settling
    // anew.
    ArabicScripts::settleForNewReader(*m_settings);
    QCOMPARE(ArabicScripts::normalised(m_settings->text(Setting::ArabicScript)), script);
    // A second start changes nothing.
    ArabicScripts::settleForNewReader(*m_settings);
    QCOMPARE(ArabicScripts::normalised(m_settings->text(Setting::ArabicScript)), script);
}

// ArabicLibraryFile becomes "Uthmani.dll" only when the script is Uthmani and the culture names
// either no library or the program's own file; a library of its own named by the culture is kept,
// and under Simple the program file stays.
void TestSettings::uthmaniStandsInForTheProgramsOwnTextOnly_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("culturesArabic"); // empty: the culture names none
    QTest::addColumn<QString>("library");
    QTest::newRow("Uthmani, the program's own") << "Uthmani"
                                                << ""
                                                << "Uthmani.dll";
    QTest::newRow("Uthmani, named as the program")
        << "Uthmani" << DefaultArabicLibraryFile() << "Uthmani.dll";
    QTest::newRow("Simple") << "Simple"
                            << "" << DefaultArabicLibraryFile();
    QTest::newRow("Uthmani, another library") << "Uthmani"
                                              << "Other.dll"
                                              << "Other.dll";
}

void TestSettings::uthmaniStandsInForTheProgramsOwnTextOnly() {
    QFETCH(QString, script);
    QFETCH(QString, culturesArabic);
    QFETCH(QString, library);
    // The user file is built by hand, so the script text is stored exactly as the row gives it.
    QByteArray file = "[Settings]\nArabicScript=" + script.toLatin1() + "\n";
    if (!culturesArabic.isEmpty())
        file += "[Cultures]\n1\\Name=English\n1\\dll=" + culturesArabic.toLatin1() + "\n";
    m_store->writeUserFile(file);
    QCOMPARE(m_settings->values().ArabicLibraryFile, library);
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication, which is enough since no widget is created
// here.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
