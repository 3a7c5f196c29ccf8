/*
 * Checks the division table against its data file and against damaged or missing files. The shared
 * table is loaded once per check. Its part, quarter and page starts, per-verse entries and
 * per-sura marks are compared with rows read straight from the file and with well-known
 * boundaries. Broken input given to parse or load must yield no table and exactly one log line of
 * the divisions category. logOf captures those lines by swapping in a message handler only while
 * the given action runs.
 */
#include "DivisionTable.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

// The division table against the division file, and what it does with a
// file that is missing or damaged.
class TestDivisionTable : public QObject {
    Q_OBJECT

    // The info lines of the divisions' category while `act` runs.
    static QStringList logOf(const std::function<void()>& act) {
        // The handler is a lambda without captures, so it can become a plain function pointer;
        // this static pointer is how it reaches the local list `seen`.
        static QStringList* lines = nullptr;
        QStringList seen;
        lines = &seen;
        // Turns on info messages of the divisions category so they reach the handler below.
        QLoggingCategory::setFilterRules(QStringLiteral("miravel.divisions.info=true"));
        // The previous handler is kept and put back after `act`, so capturing ends with this call.
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& text) {
                // Only messages whose category is exactly miravel.divisions are kept; everything
                // else logged during `act` is dropped.
                if (lines && QByteArray(context.category) == "miravel.divisions")
                    lines->append(text);
            });
        act();
        qInstallMessageHandler(before);
        // Cleared so a message arriving after return cannot write into the finished local list.
        lines = nullptr;
        return seen;
    }

    // Reads the file from the data directory fixed at build time; an unreadable file gives an
    // empty array, which the damaged-file data rejects with QVERIFY.
    static QByteArray dataFile() {
        QFile file(QStringLiteral(MIRAVEL_DATA_DIR "/quran-divisions.tsv"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The data lines of the file, split into their fields.
    static QList<QList<int>> dataRows() {
        QList<QList<int>> rows;
        for (const QByteArray& line : dataFile().split('\n')) {
            // Blank lines and lines starting with '#' are comments, not verses.
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            QList<int> row;
            for (const QByteArray& field : line.split('\t'))
                row.append(field.toInt());
            rows.append(row);
        }
        return rows;
    }

    static QString text(const std::optional<VerseRef>& verse) {
        return verse ? QStringLiteral("%1:%2").arg(verse->sura).arg(verse->verse)
                     : QStringLiteral("none");
    }

private slots:
    void theProgramsOwnFileIsRead() {
        const QStringList lines = logOf([&] { QVERIFY(DivisionTable::shared()); });
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // Every part starts where the file's juz number first changes to it.
    void everyPartStartsAtTheVerseTheDataNames() {
        const DivisionTable* table = DivisionTable::shared();
        QVERIFY(table);
        int seen = 0;
        for (const QList<int>& row : dataRows()) {
            // A row whose juz equals the last one seen is inside the same part; the first row with
            // a new juz is that part's start, e.g. the row 2, 142, 2 makes partStart(2) 2:142.
            if (row.at(2) == seen)
                continue;
            seen = row.at(2);
            QCOMPARE(text(table->partStart(seen)),
                     QStringLiteral("%1:%2").arg(row.at(0)).arg(row.at(1)));
        }
        // The last juz seen must be 30, so the file runs through all thirty parts.
        QCOMPARE(seen, 30);
        // The well-known boundaries, read off a printed copy.
        QCOMPARE(text(table->partStart(2)), QStringLiteral("2:142"));
        QCOMPARE(text(table->partStart(3)), QStringLiteral("2:253"));
        QCOMPARE(text(table->partStart(30)), QStringLiteral("78:1"));
    }

    void quartersAndPagesStartWhereTheDataSays_data() {
        QTest::addColumn<QString>("division");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("start");
        QTest::newRow("first quarter") << "quarter" << 1 << "1:1";
        QTest::newRow("quarter inside sura 2") << "quarter" << 10 << "2:158";
        QTest::newRow("quarter with a part") << "quarter" << 9 << "2:142";
        QTest::newRow("quarter in sura 4") << "quarter" << 40 << "4:135";
        QTest::newRow("last quarter") << "quarter" << 240 << "100:9";
        QTest::newRow("first page") << "page" << 1 << "1:1";
        QTest::newRow("page inside sura 2") << "page" << 22 << "2:142";
        QTest::newRow("page that opens a sura") << "page" << 50 << "3:1";
        QTest::newRow("page across two suras") << "page" << 106 << "4:176";
        QTest::newRow("last page") << "page" << 604 << "112:1";
        QTest::newRow("page 0") << "page" << 0 << "none";
        QTest::newRow("page 605") << "page" << 605 << "none";
        QTest::newRow("quarter 241") << "quarter" << 241 << "none";
        QTest::newRow("part 31") << "part" << 31 << "none";
    }
    void quartersAndPagesStartWhereTheDataSays() {
        QFETCH(QString, division);
        QFETCH(int, number);
        QFETCH(QString, start);
        const DivisionTable* table = DivisionTable::shared();
        QVERIFY(table);
        // Any division name other than page or quarter goes to partStart; numbers out of range
        // give an empty optional, which text renders as "none".
        const auto found = division == QLatin1String("page")      ? table->pageStart(number)
                           : division == QLatin1String("quarter") ? table->quarterStart(number)
                                                                  : table->partStart(number);
        QCOMPARE(text(found), start);
    }

    void aVerseReadsItsDivisions() {
        const DivisionTable* table = DivisionTable::shared();
        QVERIFY(table);
        const auto verse = table->at({2, 200});
        QVERIFY(verse);
        QCOMPARE(DivisionNames::whereAmI(*verse),
                 QStringLiteral("Juz' 2 \u00b7 Hizb 3 \u00be \u00b7 Page 31"));
        // Dereferenced without a check because 114:6 is known to be in the table.
        QCOMPARE(DivisionNames::whereAmI(*table->at({114, 6})),
                 QStringLiteral("Juz' 30 \u00b7 Hizb 60 \u00be \u00b7 Page 604"));
        QVERIFY(table->at({7, 206})->prostration);
        QVERIFY(!table->at({7, 205})->prostration);
        // Sura 1 has seven verses, so 1:8 has no entry; neither do sura 115 nor sura 0.
        QVERIFY(!table->at({1, 8}));
        QVERIFY(!table->at({115, 1}));
        QVERIFY(!table->at({0, 1}));
    }

    // The page of sura 2 marks the parts at 2:142 and 2:253 only; every
    // quarter that begins in it; no prostration.
    void theMarksOfASura() {
        const DivisionTable* table = DivisionTable::shared();
        QVERIFY(table);
        QList<int> parts;
        int quarters = 0;
        for (const DivisionTable::Mark& mark : table->marksOfSura(2)) {
            if (mark.part)
                parts << mark.verse;
            // Each mark flagged as a quarter counts once; quarters 2 to 20 give 19.
            quarters += mark.quarter ? 1 : 0;
            QVERIFY(!mark.prostration);
        }
        QCOMPARE(parts, (QList<int>{142, 253}));
        // Quarters 2..20 begin in sura 2 (quarter 1 at 1:1).
        QCOMPARE(quarters, 19);
        QList<int> prostrations;
        // One entry per prostration mark, so a sura with two marks would appear twice; the size
        // counts marks across all 114 suras.
        for (int sura = 1; sura <= 114; ++sura) {
            for (const DivisionTable::Mark& mark : table->marksOfSura(sura))
                if (mark.prostration)
                    prostrations << sura;
        }
        QCOMPARE(prostrations.size(), 15);
    }

    // A file that is wrong anywhere is refused whole with one log line; the
    // table is then simply absent.
    void aDamagedFileIsRefusedWithOneLogLine_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = dataFile();
        QVERIFY(!good.isEmpty());
        // Edits only the first match. Each pattern is wrapped in newlines so it matches one whole
        // line.
        const auto replaced = [&good](const char* from, const char* to) {
            QByteArray copy = good;
            const qsizetype at = copy.indexOf(from);
            // A pattern not found leaves the good file, which fails the case.
            return at < 0 ? copy : copy.replace(at, qstrlen(from), to);
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("comments only") << QByteArray("# nothing\n# here\n");
        // Half the byte count usually ends in the middle of a line.
        QTest::newRow("cut short") << good.left(good.size() / 2);
        // Searching from size minus 2 skips the final newline, so the whole last line goes but the
        // newline before it stays.
        QTest::newRow("last line gone") << good.left(good.lastIndexOf('\n', good.size() - 2) + 1);
        QTest::newRow("a verse missing") << replaced("\n2\t142\t2\t9\t1\t18\t22\t0\n", "\n");
        QTest::newRow("a field missing")
            << replaced("\n2\t142\t2\t9\t1\t18\t22\t0\n", "\n2\t142\t2\t9\t1\t18\t22\n");
        QTest::newRow("an extra field")
            << replaced("\n2\t142\t2\t9\t1\t18\t22\t0\n", "\n2\t142\t2\t9\t1\t18\t22\t0\t1\n");
        QTest::newRow("not a number")
            << replaced("\n2\t142\t2\t9\t1\t18\t22\t0\n", "\n2\t142\tx\t9\t1\t18\t22\t0\n");
        QTest::newRow("a part skipped")
            << replaced("\n2\t142\t2\t9\t1\t18\t22\t0\n", "\n2\t142\t3\t9\t1\t18\t22\t0\n");
        QTest::newRow("a page going back")
            << replaced("\n2\t142\t2\t9\t1\t18\t22\t0\n", "\n2\t142\t2\t9\t1\t18\t20\t0\n");
        // This pattern has no trailing newline, so it still matches if the file's last line ends
        // without one.
        QTest::newRow("a page out of range")
            << replaced("\n114\t6\t30\t240\t7\t556\t604\t0", "\n114\t6\t30\t240\t7\t556\t605\t0");
        QTest::newRow("a prostration flag of 2")
            << replaced("\n7\t206\t9\t70\t2\t145\t176\t1\n", "\n7\t206\t9\t70\t2\t145\t176\t2\n");
        // Swaps the verse numbers of 2:142 and 2:143 so the lines run 2:143 then 2:142.
        QTest::newRow("verses out of order") << replaced("\n2\t142\t2\t9\t1\t18\t22\t0\n2\t143",
                                                         "\n2\t143\t2\t9\t1\t18\t22\t0\n2\t142");
        QTest::newRow("binary") << QByteArray("\x00\xff\x01\n\x02", 5);
    }
    void aDamagedFileIsRefusedWithOneLogLine() {
        QFETCH(QByteArray, data);
        // Starts empty so the check below fails if parse hands back a table.
        std::optional<DivisionTable> table;
        const QStringList lines = logOf([&] { table = DivisionTable::parse(data); });
        QVERIFY(!table);
        // Exactly one line: no silent refusal and no line for each problem found.
        QCOMPARE(lines.size(), 1);
    }

    void windowsLineEndsAreRead() {
        QByteArray data = dataFile();
        // Every LF becomes CRLF, so each line ends in a carriage return that parse must accept.
        data.replace("\n", "\r\n");
        QVERIFY(DivisionTable::parse(data));
    }

    void aMissingFileIsOneLogLine() {
        // The new temporary directory is empty, so none.tsv cannot exist.
        QTemporaryDir dir;
        std::optional<DivisionTable> table;
        const QStringList lines =
            logOf([&] { table = DivisionTable::load(dir.filePath(QStringLiteral("none.tsv"))); });
        QVERIFY(!table);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(QLatin1String("divisions are off")));
    }
};

// No window is needed, so the table is tested without a GUI application.
QTEST_GUILESS_MAIN(TestDivisionTable)
#include "tst_divisiontable.moc"
