/*
 * Tests the bookmark store, the BookMarks object that keeps the store and the menu in step, the
 * Bookmarks popup and the parsing of verse marks from captions. The stored form is a "BookMarks"
 * value holding bookmark numbers joined by ';', plus one subkey per number with a "Name" value.
 * Tests either write that form directly through RegSetting or go through AddBookMark and
 * RemoveBookMark. They then read the form back, or compare the popup as "id caption" lines. A
 * second Settings object over the same files plays another running copy of the program. The last
 * test runs two helper processes against one store at once.
 */
#include "BookMarks.h"
#include "CommandBars.h"
#include "RegSetting.h"
#include "Settings.h"
#include "support/StoreFolders.h"
#include "VerseMark.h"

#include <QAction>
#include <QMainWindow>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// Every Settings object and RegSetting call here must share this name to reach the same store.
const QString App = QStringLiteral("Miravel");

// Gives no name outside suras 1 to 114; inside, 2 gives "002- Sura 2".
std::optional<QString> treeText(int sura) {
    if (sura < 1 || sura > 114)
        return std::nullopt;
    return QStringLiteral("%1- Sura %2").arg(sura, 3, 10, QLatin1Char('0')).arg(sura);
}

// A bookmark key built up one bookmark at a time.
struct BookmarkSetWriter {
    // Subkey "" is the BookMarks key itself, holding the number list; each other entry is a
    // numbered subkey with its values.
    StoredKey key{{"", {{"BookMarks", ""}}}};
    void add(int number, const QString& name) {
        QString& list = key[""]["BookMarks"];
        // The separator goes in only once the list holds a number, so add(1) then add(2) leaves
        // "1;2".
        list += (list.isEmpty() ? "" : ";") + QString::number(number);
        key[QString::number(number)] = {{"Name", name}};
    }
};

// The "ABSENT" default tells a missing list apart from an empty one, which the removal of the only
// bookmark must leave.
QString storedList() {
    return RegSetting::GetValue(App, "BookMarks", "BookMarks", "ABSENT");
}

} // namespace

// The bookmark store over a fresh settings store, and the Bookmarks popup of
// a menu bar built the way the main window builds it.
class tst_BookmarkStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstBookmarkOnAnEmptyStore();
    void removal_data();
    void removal();
    void freedNumberIsUsedAgain();
    void duplicateMarks();
    void menuIdentifiers_data();
    void menuIdentifiers();
    void marksFromCaptions_data();
    void marksFromCaptions();
    void menuFollowsTheStore();
    void menuRebuildKeepsTheFixedItems();
    void menuShowsNamesAsWritten();
    void longListEndsInMoreEntry();
    void menuFollowsAnotherCopy();
    void storeRefusesASecondBookmarkOfAVerse();
    void changesAreAnnounced();
    void failedSaveAnnouncesNothing();
    void twoCopiesAtOnce_data();
    void twoCopiesAtOnce();

private:
    QStringList popupEntries() const;
    // A separate program next to this test's executable; twoCopiesAtOnce and the favourites test
    // run it as another copy of the program.
    QString helper() const {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/bookmark_store_helper");
    }

    std::unique_ptr<StoreFolders> folders_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<BookMarks> bookmarks_;
    std::unique_ptr<QMainWindow> window_;
    // Owned by window_, its parent, so it is left unfreed here and dies in cleanup with the
    // window.
    CommandBars* bars_ = nullptr;
};

void tst_BookmarkStore::init() {
    folders_ = std::make_unique<StoreFolders>();
    settings_ = std::make_unique<Settings>(App);
    bookmarks_ = std::make_unique<BookMarks>(treeText, *settings_);
    window_ = std::make_unique<QMainWindow>();
    bars_ = new CommandBars(window_.get());
    bars_->Prepare(true);
    bars_->Prepare();
    CommandBarControls* menus = bars_->ActiveMenuBar()->Controls();
    // A File popup comes before Bookmarks, so the Bookmarks popup is the second control in the
    // bar.
    menus->Add(ControlKind::Popup, 201, "&File");
    CommandBarControl* popup = menus->Add(ControlKind::Popup, 209, "Bookmarks");
    popup->CommandBar()->Controls()->Add(ControlKind::Button, 210, "Add");
    popup->CommandBar()->Controls()->Add(ControlKind::Button, 211, "Delete");
    bookmarks_->menu().attach(bars_);
}

void tst_BookmarkStore::cleanup() {
    window_.reset();
    bookmarks_.reset();
    settings_.reset();
    folders_.reset();
}

// Lists every control, Add and Delete included, as its id and caption, so order and ids are
// compared together.
QStringList tst_BookmarkStore::popupEntries() const {
    QStringList out;
    CommandBar* popup = bookmarks_->menu().popup();
    for (int i = 1; i <= popup->Controls()->Count(); ++i) {
        const CommandBarControl* control = popup->Controls()->Item(i);
        out << QStringLiteral("%1 %2").arg(control->Id()).arg(control->Caption());
    }
    return out;
}

// On an empty store the next number is 1. AddBookMark returns the number it used and stores the
// name as the mark, two spaces and the sura name.
void tst_BookmarkStore::firstBookmarkOnAnEmptyStore() {
    BookMarkStore& store = bookmarks_->store();
    QCOMPARE(store.NextBookMark(), 1);
    QCOMPARE(bookmarks_->AddBookMark("2:255"), 1);
    QCOMPARE(storedList(), QString("1"));
    QCOMPARE(RegSetting::GetValue(App, "BookMarks\\1", "Name", ""), QString("2:255  002- Sura 2"));
}

// Each row adds count bookmarks, removes one, and gives the list expected afterwards; removing the
// only bookmark leaves an empty list, not a missing one.
void tst_BookmarkStore::removal_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("list");
    QTest::newRow("middle") << 3 << 2 << "1;3";
    QTest::newRow("first") << 3 << 1 << "2;3";
    QTest::newRow("last") << 3 << 3 << "1;2";
    QTest::newRow("the only one") << 1 << 1 << "";
}

// Marks 1:1 to 1:count get numbers 1 to count in that order. After the removal the subkey is gone,
// so its lookup returns "gone". The freed number is the lowest unused one in every row, and
// NextBookMark returns it.
void tst_BookmarkStore::removal() {
    QFETCH(int, count);
    QFETCH(int, removed);
    QFETCH(QString, list);
    for (int verse = 1; verse <= count; ++verse)
        QCOMPARE(bookmarks_->AddBookMark(QStringLiteral("1:%1").arg(verse)), verse);

    bookmarks_->RemoveBookMark(removed);
    QCOMPARE(storedList(), list);
    QCOMPARE(
        RegSetting::GetValue(App, QStringLiteral("BookMarks\\%1").arg(removed), "Name", "gone"),
        QString("gone"));
    QCOMPARE(bookmarks_->store().NextBookMark(), removed);
}

// Number 1 is freed and given to the next bookmark, which goes to the end of the list: list order
// is the order of adding, so "2;1" results.
void tst_BookmarkStore::freedNumberIsUsedAgain() {
    QCOMPARE(bookmarks_->AddBookMark("1:1"), 1);
    QCOMPARE(bookmarks_->AddBookMark("1:2"), 2);
    bookmarks_->RemoveBookMark(1);
    QCOMPARE(bookmarks_->AddBookMark("1:3"), 1);
    QCOMPARE(storedList(), QString("2;1"));

    // A listed bookmark that lost its name gets it back instead of a second listing.
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\1", "Name", ""));
    QCOMPARE(bookmarks_->AddBookMark("1:4"), 1);
    QCOMPARE(storedList(), QString("2;1"));
}

// Dublicated matches the whole mark against bookmarks that the list names. A mark found only under
// an unlisted subkey does not count, and a removed bookmark no longer does either.
void tst_BookmarkStore::duplicateMarks() {
    BookMarkStore& store = bookmarks_->store();
    QVERIFY(!store.Dublicated("2:255"));
    bookmarks_->AddBookMark("2:255");
    QVERIFY(store.Dublicated("2:255"));
    // The whole mark counts, not a prefix or a suffix of it.
    QVERIFY(!store.Dublicated("2:25"));
    QVERIFY(!store.Dublicated("12:255"));
    // A subkey that the list does not name is no bookmark.
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\7", "Name", "3:3  orphan"));
    QVERIFY(!store.Dublicated("3:3"));
    bookmarks_->RemoveBookMark(1);
    QVERIFY(!store.Dublicated("2:255"));
}

// The id is "210" followed by the bookmark number's digits, so 1 gives 2101 and 10 gives 21010.
// The eight-digit case would give 21010000000, beyond an int's 2147483647, and the row expects 0;
// number 0 also gives 0.
void tst_BookmarkStore::menuIdentifiers_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("id");
    QTest::newRow("1") << 1 << 2101;
    QTest::newRow("10") << 10 << 21010;
    QTest::newRow("seven digits") << 9999999 << 2109999999;
    QTest::newRow("eight digits") << 10000000 << 0;
    QTest::newRow("zero") << 0 << 0;
}

void tst_BookmarkStore::menuIdentifiers() {
    QFETCH(int, number);
    QFETCH(int, id);
    QCOMPARE(BookMarkStore::menuId(number), id);
}

// A mark is sura:verse at the very start of the caption, followed by two spaces or the caption's
// end. The rows expect no mark for sura 115, verse 0, a leading sign, a mark placed later in the
// caption and an empty caption.
void tst_BookmarkStore::marksFromCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("sura");
    QTest::addColumn<int>("verse");
    QTest::newRow("name") << "2:255  002- Al-Baqara" << 2 << 255;
    QTest::newRow("mark alone") << "114:6" << 114 << 6;
    QTest::newRow("no mark") << "Al-Baqara 2:255" << 0 << 0;
    QTest::newRow("sura 115") << "115:1  x" << 0 << 0;
    QTest::newRow("verse 0") << "1:0  x" << 0 << 0;
    QTest::newRow("signed") << "+1:1  x" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void tst_BookmarkStore::marksFromCaptions() {
    QFETCH(QString, caption);
    QFETCH(int, sura);
    QFETCH(int, verse);
    const std::optional<VerseRef> mark = VerseMark::fromCaption(caption);
    QCOMPARE(mark ? mark->sura : 0, sura);
    QCOMPARE(mark ? mark->verse : 0, verse);
}

// With list "3;1", entry 2103 comes before 2101. Adding 114:6 takes the lowest free number, 2, and
// its entry goes last. Removing 3 drops only its entry.
void tst_BookmarkStore::menuFollowsTheStore() {
    // Entries come in list order, not in number order.
    QVERIFY(RegSetting::SaveValue(App, "BookMarks", "BookMarks", "3;1"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\1", "Name", "1:7  one"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\3", "Name", "2:255  three"));
    bookmarks_->menu().EnumBookMarks(bookmarks_->store());
    QCOMPARE(popupEntries(),
             QStringList({"210 Add", "211 Delete", "2103 2:255  three", "2101 1:7  one"}));

    QCOMPARE(bookmarks_->AddBookMark("114:6"), 2);
    QCOMPARE(popupEntries().last(), QString("2102 114:6  114- Sura 114"));
    bookmarks_->RemoveBookMark(3);
    QCOMPARE(popupEntries(),
             QStringList({"210 Add", "211 Delete", "2101 1:7  one", "2102 114:6  114- Sura 114"}));
}

void tst_BookmarkStore::menuRebuildKeepsTheFixedItems() {
    bookmarks_->AddBookMark("1:1");
    bookmarks_->AddBookMark("1:2");
    // ReplaceKey swaps the whole BookMarks key without going through the store, so the menu stays
    // stale until rebuild. Rebuild must drop 2101 and 2102 yet keep Add and Delete.
    QVERIFY(RegSetting::ReplaceKey(App, "BookMarks",
                                   {{"", {{"BookMarks", "5"}}}, {"5", {{"Name", "9:9  new"}}}}));
    bookmarks_->menu().rebuild(bookmarks_->store());
    QCOMPARE(popupEntries(), QStringList({"210 Add", "211 Delete", "2105 9:9  new"}));
}

void tst_BookmarkStore::menuShowsNamesAsWritten() {
    QVERIFY(RegSetting::SaveValue(App, "BookMarks", "BookMarks", "1"));
    QVERIFY(RegSetting::SaveValue(App, "BookMarks\\1", "Name", "1:1  A&B && C"));
    bookmarks_->menu().EnumBookMarks(bookmarks_->store());
    // Item 3 is the first bookmark after Add and Delete; Caption keeps the stored text while the
    // action text has every '&' doubled.
    CommandBarControl* entry = bookmarks_->menu().popup()->Controls()->Item(3);
    QCOMPARE(entry->Caption(), QString("1:1  A&B && C"));
    // The menu shows "&&" as "&" and reads a lone "&" as an access key.
    QCOMPARE(entry->action()->text(), QString("1:1  A&&B &&&& C"));
}

// The store holds five bookmarks more than the popup shows. The popup then holds Add, Delete,
// kMaxEntries entries and a final "More Bookmarks..." entry with id 251.
void tst_BookmarkStore::longListEndsInMoreEntry() {
    const int count = BookmarkMenu::kMaxEntries + 5;
    BookmarkSetWriter set;
    for (int n = 1; n <= count; ++n)
        set.add(n, QStringLiteral("1:%1  x").arg(n));
    QVERIFY(RegSetting::ReplaceKey(App, "BookMarks", set.key));
    bookmarks_->menu().EnumBookMarks(bookmarks_->store());
    QStringList entries = popupEntries();
    QCOMPARE(entries.size(), 2 + BookmarkMenu::kMaxEntries + 1);
    QCOMPARE(entries.at(2), QString("2101 1:1  x"));
    QCOMPARE(entries.last(), QString("251 More Bookmarks..."));
    QVERIFY(bookmarks_->menu().isFull());

    // Adding to a full popup keeps it as it is; removing a shown bookmark
    // takes the next listed one in.
    QVERIFY(bookmarks_->AddBookMark("2:1") != 0);
    QCOMPARE(popupEntries(), entries);
    QVERIFY(bookmarks_->RemoveBookMark(1));
    entries = popupEntries();
    QCOMPARE(entries.at(2), QString("2102 1:2  x"));
    QCOMPARE(entries.at(entries.size() - 2),
             QStringLiteral("210%1 1:%1  x").arg(BookmarkMenu::kMaxEntries + 1));
    QCOMPARE(entries.last(), QString("251 More Bookmarks..."));
}

// store().AddBookMark goes around BookMarks, so the popup gets its entry only from EnumBookMarks;
// refresh over an unchanged store must not add a second one.
void tst_BookmarkStore::menuFollowsAnotherCopy() {
    bookmarks_->store().AddBookMark("1:1");
    bookmarks_->menu().EnumBookMarks(bookmarks_->store());
    bookmarks_->menu().refresh(bookmarks_->store());
    QCOMPARE(popupEntries().mid(2), QStringList{"2101 1:1  001- Sura 1"});

    // Another copy of the program adds a bookmark.
    Settings otherSettings(App);
    BookMarkStore other(treeText, otherSettings);
    QCOMPARE(other.AddBookMark("2:255"), 2);
    bookmarks_->menu().refresh(bookmarks_->store());
    QCOMPARE(popupEntries().mid(2),
             QStringList({"2101 1:1  001- Sura 1", "2102 2:255  002- Sura 2"}));
}

void tst_BookmarkStore::storeRefusesASecondBookmarkOfAVerse() {
    // The dialog asks first; the store itself holds the line for the moment
    // when another copy bookmarked the verse in between.
    Settings otherSettings(App);
    BookMarkStore other(treeText, otherSettings);
    QCOMPARE(other.AddBookMark("2:255"), 1);
    QCOMPARE(bookmarks_->AddBookMark("2:255"), 0);
    QCOMPARE(storedList(), QString("1"));
    // A delete of what the dialog showed leaves a bookmark that changed alone.
    QVERIFY(!bookmarks_->RemoveBookMark(1, QString("2:255  old name")));
    QCOMPARE(storedList(), QString("1"));
    QVERIFY(bookmarks_->RemoveBookMark(1, QString("2:255  002- Sura 2")));
    QCOMPARE(storedList(), QString(""));
}

void tst_BookmarkStore::changesAreAnnounced() {
    // What shows bookmarks (the menu, an open dialog) can follow the
    // settings' change signal: every stored change comes through it, and
    // nothing else does.
    QSignalSpy changed(settings_.get(), &Settings::valueChanged);
    // Turns each caught signal into "key/value name" and clears the spy, so every check sees only
    // what came since the last one.
    const auto announced = [&changed] {
        QStringList out;
        for (const QList<QVariant>& signal : std::as_const(changed))
            out << signal.at(0).toString() + "/" + signal.at(1).toString();
        changed.clear();
        return out;
    };
    QCOMPARE(bookmarks_->AddBookMark("2:255"), 1);
    // An add announces the list before the name; a removal, further down, announces the name
    // before the list.
    QCOMPARE(announced(), QStringList({"BookMarks/BookMarks", "BookMarks\\1/Name"}));
    QCOMPARE(bookmarks_->AddBookMark("2:255"), 0); // refused: the verse has one
    QVERIFY(!bookmarks_->RemoveBookMark(1, QString("2:255  another name")));
    QCOMPARE(announced(), QStringList());
    QVERIFY(bookmarks_->RemoveBookMark(1));
    QCOMPARE(announced(), QStringList({"BookMarks\\1/Name", "BookMarks/BookMarks"}));
}

void tst_BookmarkStore::failedSaveAnnouncesNothing() {
    // A file where the settings folder should be: no save can succeed.
    QFile blocker(folders_->userFolder() + "/Talvesk");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy changed(settings_.get(), &Settings::valueChanged);
    // The failed add returns 0, sends no change signal and leaves only Add and Delete in the
    // popup.
    QCOMPARE(bookmarks_->AddBookMark("2:255"), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(popupEntries(), QStringList({"210 Add", "211 Delete"}));
}

// With "add", both copies add 200 bookmarks, 400 in all. With "delete", the first copy removes the
// 200 prestored sura 3 bookmarks while the second adds sura 2, so 200 remain.
void tst_BookmarkStore::twoCopiesAtOnce_data() {
    QTest::addColumn<QString>("firstAction");
    QTest::addColumn<int>("prestored"); // bookmarks of sura 3 stored before
    QTest::addColumn<int>("expected");  // bookmarks left: sura 2 and, when added, sura 3
    QTest::newRow("both add") << "add" << 0 << 400;
    QTest::newRow("one deletes while the other adds") << "delete" << 200 << 200;
}

void tst_BookmarkStore::twoCopiesAtOnce() {
    QFETCH(QString, firstAction);
    QFETCH(int, prestored);
    QFETCH(int, expected);
    // Each copy handles this many verses of its sura.
    const int count = 200;
    for (int verse = 1; verse <= prestored; ++verse)
        QVERIFY(bookmarks_->store().AddBookMark(QStringLiteral("3:%1").arg(verse)) != 0);

    const QString goFile = folders_->root() + "/go";
    // Each helper gets the user and system folders, its action, its sura, the count and the go
    // file's path. Its error output is forwarded, while standard output is kept for the
    // "failures=0" check.
    QProcess copies[2];
    const QStringList actions{firstAction, "add"};
    const QStringList suras{"3", "2"};
    for (int i = 0; i < 2; ++i) {
        copies[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copies[i].start(helper(), {folders_->userFolder(), folders_->systemFolder(), actions[i],
                                   suras[i], QString::number(count), goFile});
        QVERIFY(copies[i].waitForStarted());
    }
    // The go file is created only after both copies have started.
    QFile go(goFile);
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    for (QProcess& copy : copies) {
        // Each copy gets up to 240000 ms, four minutes, to finish.
        QVERIFY(copy.waitForFinished(240000));
        QCOMPARE(copy.readAllStandardOutput().trimmed(), QByteArray("failures=0"));
        QCOMPARE(copy.exitCode(), 0);
    }

    // Numbers unique, every listed bookmark named, every named one listed.
    QSettings::Status status;
    // The settings file is parsed directly, apart from the store's own reading.
    const auto values = folders_->parse(folders_->userFile(), &status);
    QCOMPARE(status, QSettings::NoError);
    const QStringList listed = values.value("BookMarks/BookMarks").toString().split(';');
    QCOMPARE(listed.size(), expected);
    // Equal sizes of list and set mean no number appears twice.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), expected);
    QSet<QString> marks;
    for (const QString& number : listed) {
        const QString name = values.value("BookMarks/" + number + "/Name").toString();
        QVERIFY2(!name.isEmpty(), qPrintable("bookmark " + number + " has no name"));
        marks.insert(VerseMark::markOf(name));
    }
    // The list value plus one Name per listed bookmark: any extra value would be an orphan subkey
    // or a stray value.
    QCOMPARE(values.size(), expected + 1);
    QSet<QString> wanted;
    for (int verse = 1; verse <= count; ++verse) {
        wanted.insert(QStringLiteral("2:%1").arg(verse));
        if (firstAction == "add")
            wanted.insert(QStringLiteral("3:%1").arg(verse));
    }
    // In the delete case no sura 3 mark may survive, since the first copy removed every one.
    QCOMPARE(marks, wanted);
}

// QTEST_MAIN supplies the application object that the menu bar's widgets need.
QTEST_MAIN(tst_BookmarkStore)
#include "tst_bookmarkstore.moc"
