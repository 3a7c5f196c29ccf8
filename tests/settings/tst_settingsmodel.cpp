/*
 * Tests the settings dialog model and the start-up reading of application settings.
 * ReadAppSettings fills the AppSettings that Settings::values returns, LoadSetting fills a
 * SettingsModel from the store, and SaveSettings writes the model back. Values are seeded straight
 * through RegSetting::SaveValue under the "Settings" section and read back the same way, so the
 * tests check the stored text as well as the model. The model keeps two ItemLists, OnLine for
 * displayed libraries and OffLine for available ones; FillDisplayLists fills both from an order
 * string, and AddSelected and RemoveSelected move entries between them. NumberText's two readers
 * and UniCode::SelectByItemData are checked on their own, the latter against a real QComboBox,
 * which is why main builds a QApplication.
 */
#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include <limits>
#include <memory>

#include "AppSettings.h"
#include "NumberText.h"
#include "RegSetting.h"
#include "Settings.h"
#include "SettingsModel.h"
#include "support/StoreFolders.h"
#include "UniCode.h"

namespace {

// m_settings is built without a name, yet values saved under this name reach it, so the two must
// name the same store.
const QString App = QStringLiteral("Miravel");

// The item data of each entry in list order, i.e. the library or culture codes shown.
QList<int> codesOf(const ItemList& list) {
    QList<int> codes;
    for (const ItemList::Entry& entry : list.entries())
        codes << entry.itemData;
    return codes;
}

// Reads straight from the store, with "<missing>" told apart from an empty stored value.
QString stored(const QString& name) {
    return RegSetting::GetValue(App, "Settings", name, "<missing>");
}

} // namespace

class TestSettingsModel : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_store = std::make_unique<StoreFolders>();
        m_settings = std::make_unique<Settings>();
        // Reset so that callbacks installed by one test, such as the lambda capturing a local map
        // by reference, are gone before the next.
        m_captions = LibraryCaptions();
    }
    void cleanup() {
        m_settings.reset();
        m_store.reset();
    }

    void emptyStoreGivesDefaults();
    void cultures_data();
    void cultures();
    void dialogFieldsFromStore_data();
    void dialogFieldsFromStore();
    void startupGradients_data();
    void startupGradients();
    void storedOrder_data();
    void storedOrder();
    void displayLists_data();
    void displayLists();
    void libraryCaptionsComeFromTheirSource();
    void moveBetweenLists_data();
    void moveBetweenLists();
    void appearanceFromPreview_data();
    void appearanceFromPreview();
    void saveWritesDialogState();
    void numberReading_data();
    void numberReading();
    void selectByItemData_data();
    void selectByItemData();

private:
    const AppSettings& appSettings() const { return m_settings->values(); }

    std::unique_ptr<StoreFolders> m_store;
    std::unique_ptr<Settings> m_settings;
    LibraryCaptions m_captions;
};

void TestSettingsModel::emptyStoreGivesDefaults() {
    QList<int> styles;
    // ReadAppSettings hands the style it read to the callback; an empty store gives a single call
    // with 3.
    ReadAppSettings(*m_settings, [&](int style) { styles << style; });
    QCOMPARE(styles, QList<int>{3});
    const AppSettings& app = appSettings();
    // With no culture naming a library, the Arabic library is the program file itself, here the
    // test executable.
    QCOMPARE(app.ArabicLibraryFile, QString("tst_settingsmodel.exe"));
    QCOMPARE(app.TranslationLibraryFile, QString("Etx2.dll"));
    QCOMPARE(app.TransliterationLibraryFile, QString("Etx3.dll"));
    QCOMPARE(app.OrderString, QString("1/2"));
    // The same number NumberText reads from "&H00FEBE9E&".
    QCOMPARE(app.GradientColor1, 16694942);
    QCOMPARE(app.GradientColor2, 16440004);
    QCOMPARE(app.GradientAngle, 90);

    SettingsModel model{m_captions};
    LoadSetting(model, *m_settings);
    // With no cultures stored, the list still offers one English entry with code 1.
    QCOMPARE(model.GUILang.entries(), (QList<ItemList::Entry>{{"English", 1}}));
    QCOMPARE(model.GUILang.currentIndex(), 0);
    QCOMPARE(model.Skins.currentData(), 2);
    QCOMPARE(model.Angle, 90);
    // The dialog's defaults for BK1 and BK2 differ from the start-up gradient defaults checked
    // above.
    QCOMPARE(model.BK1, 16443612);
    QCOMPARE(model.BK2, 16577775);
    QCOMPARE(codesOf(model.OnLine), (QList<int>{1, 2}));
    QCOMPARE(codesOf(model.OffLine), QList<int>{3});
    // Neither ReadAppSettings nor LoadSetting writes anything to the user folder.
    QVERIFY(QDir(m_store->userFolder()).isEmpty()); // reading stored nothing
}

// Cultures are read from sections numbered from 1 up to the first missing number or empty name,
// each entry's item data being its number. The three libraries come from the selected culture's
// dll, dll2 and dll3 values, with defaults for those it lacks.
void TestSettingsModel::cultures_data() {
    QTest::addColumn<QByteArray>("systemFile");
    QTest::addColumn<QString>("culture");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("libraries"); // "<exe>" is the program file

    const QByteArray two = "[Cultures\\1]\nName=English\ndll=a.exe\ndll2=en2.dll\ndll3=en3.dll\n"
                           "[Cultures\\2]\nName=Deutsch\n";
    // Section 2 is missing, so section 3 is never read.
    QTest::newRow("gap ends the list")
        << QByteArray("[Cultures\\1]\nName=English\n[Cultures\\3]\nName=Fr\n") << "1"
        << QStringList{"English"} << 0 << QStringList{"<exe>", "Etx2.dll", "Etx3.dll"};
    QTest::newRow("culture with only a name") << two << "2" << QStringList{"English", "Deutsch"}
                                              << 1 << QStringList{"<exe>", "Etx2.dll", "Etx3.dll"};
    QTest::newRow("first culture's libraries") << two << "1" << QStringList{"English", "Deutsch"}
                                               << 0 << QStringList{"a.exe", "en2.dll", "en3.dll"};
    // No entry has code 5, so nothing is selected and every library is the default.
    QTest::newRow("culture without a section")
        << two << "5" << QStringList{"English", "Deutsch"} << -1
        << QStringList{"<exe>", "Etx2.dll", "Etx3.dll"};
    // A culture that is not a number is taken as 1, whose libraries then apply.
    QTest::newRow("culture not a number reads as 1")
        << two << "two" << QStringList{"English", "Deutsch"} << 0
        << QStringList{"a.exe", "en2.dll", "en3.dll"};
    // An empty name at number 1 ends the list at once, leaving only the English fallback entry.
    QTest::newRow("empty first name")
        << QByteArray("[Cultures\\1]\nName=\n[Cultures\\2]\nName=X\n") << "1"
        << QStringList{"English"} << 0 << QStringList{"<exe>", "Etx2.dll", "Etx3.dll"};
}

void TestSettingsModel::cultures() {
    QFETCH(QByteArray, systemFile);
    QFETCH(QString, culture);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    QFETCH(QStringList, libraries);
    m_store->writeSystemFile(systemFile);
    // The culture choice goes into the user file while the cultures themselves stay in the system
    // file.
    QVERIFY(RegSetting::SaveValue(App, "Settings", "Culture", culture));

    SettingsModel model{m_captions};
    LoadSetting(model, *m_settings);
    QStringList shown;
    for (const ItemList::Entry& entry : model.GUILang.entries())
        shown << entry.caption;
    QCOMPARE(shown, names);
    // Item data equals list position plus one, the culture number.
    for (int i = 0; i < model.GUILang.count(); ++i)
        QCOMPARE(model.GUILang.itemData(i), i + 1);
    QCOMPARE(model.GUILang.currentIndex(), selected);
    // The program file's name depends on the build, so it is filled in here rather than in the
    // rows.
    libraries.replaceInStrings("<exe>", DefaultArabicLibraryFile());
    const AppSettings& app = appSettings();
    QCOMPARE((QStringList{app.ArabicLibraryFile, app.TranslationLibraryFile,
                          app.TransliterationLibraryFile}),
             libraries);
}

void TestSettingsModel::dialogFieldsFromStore_data() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("bk1");
    QTest::addColumn<int>("skinIndex");
    QTest::addColumn<int>("expectedAngle");
    QTest::addColumn<int>("expectedBK1");
    QTest::newRow("stored values") << "3"
                                   << "45"
                                   << "255" << 1 << 45 << 255;
    // Skins are not listed in stored-number order: stored "3" sits at index 1 and stored "1" at
    // index 2.
    QTest::newRow("gray is listed last") << "1"
                                         << "0"
                                         << "&H00FF00" << 2 << 0 << 0xFF00;
    // An unreadable skin leaves no selection and the angle reads 0, while BK1 keeps its default
    // rather than becoming 0.
    QTest::newRow("not numbers") << "x"
                                 << "x"
                                 << "x" << -1 << 0 << 16443612;
    // Skin and angle take the number at the start of the text ("3px" selects skin 3), whereas BK1
    // with trailing text is not accepted and keeps its default.
    QTest::newRow("number with trailing text") << "3px"
                                               << "12.5deg"
                                               << "255px" << 1 << 12 << 16443612;
}

void TestSettingsModel::dialogFieldsFromStore() {
    QFETCH(QString, skin);
    QFETCH(QString, angle);
    QFETCH(QString, bk1);
    QFETCH(int, skinIndex);
    QFETCH(int, expectedAngle);
    QFETCH(int, expectedBK1);
    QVERIFY(RegSetting::SaveValue(App, "Settings", "Skin", skin));
    QVERIFY(RegSetting::SaveValue(App, "Settings", "Angle", angle));
    QVERIFY(RegSetting::SaveValue(App, "Settings", "BK1", bk1));
    SettingsModel model{m_captions};
    LoadSetting(model, *m_settings);
    QCOMPARE(model.Skins.currentIndex(), skinIndex);
    QCOMPARE(model.Angle, expectedAngle);
    QCOMPARE(model.BK1, expectedBK1);
}

void TestSettingsModel::startupGradients_data() {
    QTest::addColumn<QString>("bk1");
    QTest::addColumn<QString>("bk2");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<int>("colour1");
    QTest::addColumn<int>("colour2");
    QTest::addColumn<int>("gradientAngle");
    // "&H10&" is hexadecimal 16, and angle 45.5 rounds to 46.
    QTest::newRow("decimal and hex") << "16443612"
                                     << "&H10&"
                                     << "45.5" << 16443612 << 16 << 46;
    // Unlike the dialog, start-up turns unreadable and empty values into 0 instead of keeping
    // defaults.
    QTest::newRow("not numbers read as 0") << "zz"
                                           << ""
                                           << "abc" << 0 << 0 << 0;
}

void TestSettingsModel::startupGradients() {
    QFETCH(QString, bk1);
    QFETCH(QString, bk2);
    QFETCH(QString, angle);
    QVERIFY(RegSetting::SaveValue(App, "Settings", "BK1", bk1)); // start-up reads it as "bk1"
    QVERIFY(RegSetting::SaveValue(App, "Settings", "BK2", bk2));
    QVERIFY(RegSetting::SaveValue(App, "Settings", "Angle", angle));
    ReadAppSettings(*m_settings);
    QTEST(appSettings().GradientColor1, "colour1");
    QTEST(appSettings().GradientColor2, "colour2");
    QTEST(appSettings().GradientAngle, "gradientAngle");
}

void TestSettingsModel::storedOrder_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("order");
    QTest::newRow("as stored") << "3/1"
                               << "3/1";
    // A single library code is a valid order.
    QTest::newRow("one library") << "2"
                                 << "2";
    QTest::newRow("empty reads as the default") << ""
                                                << "1/2";
    // Neither "x" nor 9 is a library code, so the default order is used.
    QTest::newRow("no library named") << "x/9"
                                      << "1/2";
    // Once a part names a library, the stored text is kept whole, damaged parts included.
    QTest::newRow("damaged parts kept beside a library") << "3/x"
                                                         << "3/x";
}

void TestSettingsModel::storedOrder() {
    QFETCH(QString, stored);
    QVERIFY(RegSetting::SaveValue(App, "Settings", "OrderString", stored));
    ReadAppSettings(*m_settings);
    QTEST(appSettings().OrderString, "order");
}

// FillDisplayLists puts the valid library codes into OnLine in the given order and the codes from
// 1 to 3 not shown into OffLine in ascending order; GetOrderString joins OnLine's codes with "/".
void TestSettingsModel::displayLists_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("displayed");
    QTest::addColumn<QList<int>>("available");
    QTest::addColumn<QString>("writtenBack");
    QTest::newRow("default") << "1/2" << QList<int>{1, 2} << QList<int>{3} << "1/2";
    QTest::newRow("translation first") << "2/1" << QList<int>{2, 1} << QList<int>{3} << "2/1";
    // A code may be displayed twice; OffLine then holds only the codes not shown at all.
    QTest::newRow("arabic twice") << "1/1" << QList<int>{1, 1} << QList<int>{2, 3} << "1/1";
    // "x", "9" and " 2" with its leading blank are all skipped, so 2 remains available and only
    // "3/1" is written back.
    QTest::newRow("damaged parts skipped")
        << "3/x/9/ 2/1" << QList<int>{3, 1} << QList<int>{2} << "3/1";
    QTest::newRow("all three") << "1/2/3" << QList<int>{1, 2, 3} << QList<int>{} << "1/2/3";
    // The model keeps an empty order empty, unlike AppSettings, which reads it as the default.
    QTest::newRow("empty") << "" << QList<int>{} << QList<int>{1, 2, 3} << "";
}

void TestSettingsModel::displayLists() {
    QFETCH(QString, order);
    QFETCH(QList<int>, displayed);
    QFETCH(QList<int>, available);
    QFETCH(QString, writtenBack);
    SettingsModel model{m_captions};
    model.FillDisplayLists(order);
    QCOMPARE(codesOf(model.OnLine), displayed);
    QCOMPARE(codesOf(model.OffLine), available);
    QCOMPARE(model.GetOrderString(), writtenBack);
}

void TestSettingsModel::libraryCaptionsComeFromTheirSource() {
    QMap<int, QString> shared{{1, "lib1"}, {3, "lib3"}};
    // FillDisplayLists hands the captions of codes 1 and 3 to this callback, overwriting the old
    // "lib1" and "lib3".
    m_captions.setSharedCaption = [&](int code, const QString& caption) { shared[code] = caption; };
    // An empty translation caption must not take other libraries off the list.
    m_captions.translationCaption = [] { return QString(); };
    SettingsModel model{m_captions};
    model.FillDisplayLists("1/2");
    QCOMPARE(shared, (QMap<int, QString>{{1, "Arabic"}, {3, "Transliteration"}}));
    // The translation library is listed with its empty caption rather than dropped.
    QCOMPARE(model.OnLine.entries(), (QList<ItemList::Entry>{{"Arabic", 1}, {"", 2}}));
    QCOMPARE(model.OffLine.entries(), (QList<ItemList::Entry>{{"Transliteration", 3}}));
}

// Steps: "+n" selects available entry n and adds it, "-n" selects displayed
// entry n and removes it, "+" and "-" press the button without a selection.
void TestSettingsModel::moveBetweenLists_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("displayed");
    QTest::addColumn<QList<int>>("available");
    QTest::addColumn<QList<bool>>("moved");
    QTest::addColumn<int>("selectedAvailable");
    QTest::addColumn<int>("selectedDisplayed");
    // An added library is appended to OnLine; with OffLine now empty, neither list has a
    // selection.
    QTest::newRow("added library goes last") << "1/2" << QStringList{"+0"} << QList<int>{1, 2, 3}
                                             << QList<int>{} << QList<bool>{true} << -1 << -1;
    // From "3", OnLine is {3} and OffLine {1, 2}; adding 1 leaves OffLine {2} with its last entry,
    // index 0, selected.
    QTest::newRow("last available entry selected after adding")
        << "3" << QStringList{"+0"} << QList<int>{3, 1} << QList<int>{2} << QList<bool>{true} << 0
        << -1;
    // The removed 1 is appended to OffLine, and OnLine selects its last entry, index 1.
    QTest::newRow("removed library goes last on the available list")
        << "1/2/3" << QStringList{"-0"} << QList<int>{2, 3} << QList<int>{1} << QList<bool>{true}
        << -1 << 1;
    // Removing 2 leaves {1}; the second removal is refused because at least one library must stay
    // displayed.
    QTest::newRow("last displayed library stays")
        << "1/2" << QStringList{"-1", "-0"} << QList<int>{1} << QList<int>{3, 2}
        << QList<bool>{true, false} << -1 << 0;
    // With index -1 set, both buttons do nothing and return false.
    QTest::newRow("nothing selected") << "1/2" << QStringList{"+", "-"} << QList<int>{1, 2}
                                      << QList<int>{3} << QList<bool>{false, false} << -1 << -1;
    // From "1/1", removing one copy appends 1 after 2 and 3 on OffLine; the other copy is the last
    // displayed, so it stays.
    QTest::newRow("twice displayed removed one at a time")
        << "1/1" << QStringList{"-0", "-0"} << QList<int>{1} << QList<int>{2, 3, 1}
        << QList<bool>{true, false} << -1 << 0;
}

void TestSettingsModel::moveBetweenLists() {
    QFETCH(QString, order);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, moved);
    SettingsModel model{m_captions};
    model.FillDisplayLists(order);
    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps.at(i);
        // "+" steps act on the available list and "-" steps on the displayed one.
        ItemList& list = step.startsWith('+') ? model.OffLine : model.OnLine;
        // A bare "+" or "-" sets index -1, the no-selection case.
        list.setCurrentIndex(step.size() > 1 ? step.mid(1).toInt() : -1);
        const bool done = step.startsWith('+') ? model.AddSelected() : model.RemoveSelected();
        QCOMPARE(done, moved.at(i));
    }
    QTEST(codesOf(model.OnLine), "displayed");
    QTEST(codesOf(model.OffLine), "available");
    QTEST(model.OffLine.currentIndex(), "selectedAvailable");
    QTEST(model.OnLine.currentIndex(), "selectedDisplayed");
    // hasDisplayedLibrary must agree with OnLine being non-empty after every sequence.
    QCOMPARE(model.hasDisplayedLibrary(), model.OnLine.count() > 0);
}

void TestSettingsModel::appearanceFromPreview_data() {
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("expected");
    // TakeAppearance rounds the angle half to even, so 44.5 gives 44 and 45.5 gives 46; NaN gives
    // 0.
    QTest::newRow("whole") << 45.0f << 45;
    QTest::newRow("half to even, down") << 44.5f << 44;
    QTest::newRow("half to even, up") << 45.5f << 46;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestSettingsModel::appearanceFromPreview() {
    QFETCH(float, angle);
    SettingsModel model{m_captions};
    model.TakeAppearance(255, 65280, angle);
    QCOMPARE(model.BK1, 255);
    QCOMPARE(model.BK2, 65280);
    QTEST(model.Angle, "expected");
}

void TestSettingsModel::saveWritesDialogState() {
    m_store->writeSystemFile("[Cultures\\1]\nName=English\n[Cultures\\2]\nName=Deutsch\n");
    SettingsModel model{m_captions};
    LoadSetting(model, *m_settings);
    // Index 2 is the skin stored as "1", per dialogFieldsFromStore.
    model.Skins.setCurrentIndex(2); // "Gray "
    model.Angle = 45;
    model.BK1 = 255;
    // Called after LoadSetting, this replaces the displayed lists that were loaded.
    model.FillDisplayLists("3/1");
    model.GUILang.setCurrentIndex(1);
    SaveSettings(model, *m_settings);
    QCOMPARE(stored("Skin"), QString("1"));
    QCOMPARE(stored("Angle"), QString("45"));
    QCOMPARE(stored("BK1"), QString("255"));
    // BK2 was not touched, yet its default is written out along with the rest.
    QCOMPARE(stored("BK2"), QString("16577775"));
    QCOMPARE(stored("OrderString"), QString("3/1"));
    // The selected culture is saved as its item data, 2, not as its index 1.
    QCOMPARE(stored("Culture"), QString("2"));

    SettingsModel reread{m_captions};
    LoadSetting(reread, *m_settings);
    QCOMPARE(codesOf(reread.OnLine), (QList<int>{3, 1}));
    QCOMPARE(reread.GUILang.currentIndex(), 1);
    // values() reflects the saved order without another ReadAppSettings.
    QCOMPARE(appSettings().OrderString, QString("3/1"));

    // Nothing displayed: the page still needs a library, so the default order is stored.
    reread.FillDisplayLists("x");
    SaveSettings(reread, *m_settings);
    QCOMPARE(stored("OrderString"), QString("1/2"));
}

// LeadingValue reads the number at the start of the text and gives 0 when there is none;
// StrictInt32 accepts only a text that is wholly a number, apart from surrounding blanks, rounds
// fractions half to even and rejects values outside 32 bits.
void TestSettingsModel::numberReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("leading");
    QTest::addColumn<QVariant>("strict"); // invalid: not a number
    QTest::newRow("decimal") << "90" << 90.0 << QVariant(90);
    // A trailing "&" after hex digits is accepted by both readers.
    QTest::newRow("hex literal with type mark")
        << "&H00FEBE9E&" << 16694942.0 << QVariant(16694942);
    QTest::newRow("lower-case hex") << "&h1f" << 31.0 << QVariant(31);
    // Eight hex digits wrap to the signed 32-bit value, so all ones read as -1.
    QTest::newRow("hex of 32 bits") << "&HFFFFFFFF" << -1.0 << QVariant(-1);
    // Nine hex digits are rejected by both readers, LeadingValue giving 0.
    QTest::newRow("hex too long") << "&H1FFFFFFFF" << 0.0 << QVariant();
    QTest::newRow("trailing text") << "12abc" << 12.0 << QVariant();
    QTest::newRow("blanks around") << "  42 " << 42.0 << QVariant(42);
    QTest::newRow("fraction half to even") << "2.5" << 2.5 << QVariant(2);
    QTest::newRow("fraction rounds up") << "3.5" << 3.5 << QVariant(4);
    QTest::newRow("negative") << "-7" << -7.0 << QVariant(-7);
    QTest::newRow("empty") << "" << 0.0 << QVariant();
    QTest::newRow("no digits after &H") << "&H" << 0.0 << QVariant();
    QTest::newRow("word") << "abc" << 0.0 << QVariant();
    // LeadingValue still returns the large double, but it does not fit in 32 bits, so StrictInt32
    // rejects it.
    QTest::newRow("too large") << "99999999999" << 99999999999.0 << QVariant();
}

void TestSettingsModel::numberReading() {
    QFETCH(QString, text);
    QFETCH(double, leading);
    QFETCH(QVariant, strict);
    QCOMPARE(NumberText::LeadingValue(text), leading);
    // The strict reading must exist exactly when the row gives a valid QVariant, and then equal
    // it.
    const std::optional<qint32> value = NumberText::StrictInt32(text);
    QCOMPARE(value.has_value(), strict.isValid());
    if (value)
        QCOMPARE(*value, strict.toInt());
}

// Both lists hold the data 5, 7, 5 and start with index 0 selected.
void TestSettingsModel::selectByItemData_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("selected");
    // Data 5 is at indexes 0 and 2, and the later one is chosen.
    QTest::newRow("last match wins") << 5 << 2;
    QTest::newRow("single match") << 7 << 1;
    QTest::newRow("no match keeps selection") << 9 << 0;
}

void TestSettingsModel::selectByItemData() {
    QFETCH(int, value);
    QFETCH(int, selected);
    ItemList list;
    QComboBox combo;
    for (int data : {5, 7, 5}) {
        list.addItem(QString::number(data), data);
        combo.addItem(QString::number(data), data);
    }
    list.setCurrentIndex(0);
    combo.setCurrentIndex(0);
    // The same call is made on the ItemList and on the QComboBox, and both must end on the same
    // index.
    UniCode::SelectByItemData(list, value);
    UniCode::SelectByItemData(combo, value);
    QCOMPARE(list.currentIndex(), selected);
    QCOMPARE(combo.currentIndex(), selected);
}

// The combo box needs a GUI application; without a display it runs offscreen.
int main(int argc, char** argv) {
    // Only when neither an X nor a Wayland display is named is the offscreen platform chosen; it
    // must be set before QApplication is constructed, which is when the platform is picked.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSettingsModel test;
    // Records this source file's path so QFINDTESTDATA can find files beside it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settingsmodel.moc"
