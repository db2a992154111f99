// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreTable.h"
#include "scores/uScoreForm.h"
#include "TestSupport.h"

#include <memory>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {
// Name of the score file inside each test's TGameFolder; every test writes it and reads it back
// through the folder's WriteBytes and ReadBytes.
const QString ScoreFile = QStringLiteral("score.dat");

// Ends every line with CR LF, the last one included, so the result matches what SaveScores writes;
// an empty list gives empty bytes, the same as a saved empty table.
QByteArray CrLf(const QStringList& Lines) {
    QByteArray Bytes;
    for (const QString& Line : Lines)
        Bytes += Line.toUtf8() + "\r\n";
    return Bytes;
}

// Rows "P1=100" down to "P<Count>=<101-Count>", best first.
QStringList RankedLines(int Count) {
    // With Count 30 the rows run from P1=100 down to P30=71, so 71 is the lowest score of a full
    // table.
    QStringList Lines;
    for (int I = 1; I <= Count; ++I)
        Lines.append(QStringLiteral("P%1=%2").arg(I).arg(101 - I));
    return Lines;
}

// Gives each row as "name|score" in the order the tree shows it, so a test sees both the text
// shown and the ranking.
QStringList RowsShown(const TScoreForm& Form) {
    const auto* View = Form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QStringList Rows;
    for (int I = 0; I < View->topLevelItemCount(); ++I)
        Rows.append(View->topLevelItem(I)->text(0) + QLatin1Char('|') +
                    View->topLevelItem(I)->text(1));
    return Rows;
}

// Gives the row names in table order, so after Sort they spell the ranking as one string.
QStringList Names(const TScoreTable& Table) {
    QStringList Result;
    for (const TScoreEntry& Entry : Table.Rows())
        Result.append(Entry.Name);
    return Result;
}
} // namespace

// Each slot builds its own TGameFolder, so a test starts with no score file unless it writes one.
class TestScores : public QObject {
    Q_OBJECT

private slots:
    void rankingIsDescendingWithUnreadableScoresLast_data();
    void rankingIsDescendingWithUnreadableScoresLast();
    void recordingAGameRewritesTheFile_data();
    void recordingAGameRewritesTheFile();
    void loadingKeepsEveryLineInFileOrder_data();
    void loadingKeepsEveryLineInFileOrder();
    void openingTheDialogRanksTheRows();
    void openDialogShowsANewScoreAtOnce();
    void okSavesAndClosesButTheCloseBoxDoesNotSave();
    void twoGamesRecordingAtOnceKeepBothScores_data();
    void twoGamesRecordingAtOnceKeepBothScores();
    void failedSaveExplainsAndKeepsTheTable();
    void okReportsAFailedSaveOnceAndStillCloses();
    void dialogLayout();
};

void TestScores::rankingIsDescendingWithUnreadableScoresLast_data() {
    QTest::addColumn<QStringList>("ScoreTexts"); // row names are a, b, c, ... in this order
    QTest::addColumn<QString>("Ranked");

    // 12 beats 7 beats 5, so b, c, a.
    QTest::newRow("highest first") << QStringList{"5", "12", "7"} << "bca";
    // Both 9s come before both 7s, and each tied pair stays in table order: b, d, then a, c.
    QTest::newRow("equal scores keep their order") << QStringList{"7", "9", "7", "9"} << "bdac";
    // Twenty-four alternating rows check that ties keep their order in a larger table too: every 9
    // in its original order, then every 7.
    QTest::newRow("equal scores keep their order in a long table")
        << QStringList{"7", "9", "7", "9", "7", "9", "7", "9", "7", "9", "7", "9",
                       "7", "9", "7", "9", "7", "9", "7", "9", "7", "9", "7", "9"}
        << "bdfhjlnprtvxacegikmoqsuw";
    QTest::newRow("negative scores are real scores") << QStringList{"-4", "0", "3"} << "cba";
    // Only 3 and -4 are numbers, so d then b; the other three texts follow in their table order a,
    // c, e, and "b=5" counts as text here.
    QTest::newRow("text below every real score")
        << QStringList{"abc", "-4", "", "3", "b=5"} << "dbace";
    QTest::newRow("trailing text is not a number") << QStringList{"12x", "2"} << "ba";
    // This value is past the range of a 32-bit int, so the row ranks like text, below the 1.
    QTest::newRow("too large for a score") << QStringList{"99999999999", "1"} << "ba";
}

void TestScores::rankingIsDescendingWithUnreadableScoresLast() {
    // A hand-edited score.dat once made the ranking fail on the first line
    // that was not a number; such lines now simply rank last.
    QFETCH(QStringList, ScoreTexts);
    QFETCH(QString, Ranked);

    TScoreTable Table;
    for (int I = 0; I < ScoreTexts.size(); ++I)
        Table.Append({QString(QChar('a' + I)), ScoreTexts[I]});
    Table.Sort();
    QCOMPARE(Names(Table).join(QString()), Ranked);
}

void TestScores::recordingAGameRewritesTheFile_data() {
    QTest::addColumn<bool>("HasFile");
    QTest::addColumn<QStringList>("Before");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("Score");
    QTest::addColumn<QStringList>("After");

    // With no file yet, saving creates one.
    QTest::newRow("first game creates the file")
        << false << QStringList() << "default" << 12 << QStringList{"default=12"};
    // Saving still creates the file, but with no rows in it.
    QTest::newRow("first game without points writes an empty file")
        << false << QStringList() << "default" << 0 << QStringList();
    // A zero score neither adds a row nor sorts: the table stays in its unranked file order.
    QTest::newRow("score 0 leaves an unranked table as it was")
        << true << QStringList{"ann=5", "bob=9"} << "cy" << 0 << QStringList{"ann=5", "bob=9"};
    QTest::newRow("negative score is not added")
        << true << QStringList{"ann=5"} << "cy" << -3 << QStringList{"ann=5"};
    // A repeated name is not merged with the earlier row of that name.
    QTest::newRow("same name kept twice")
        << true << QStringList{"ann=7"} << "ann" << 7 << QStringList{"ann=7", "ann=7"};
    QTest::newRow("new score ranked among the others")
        << true << QStringList{"ann=5", "bob=9"} << "cy" << 6
        << QStringList{"bob=9", "cy=6", "ann=5"};

    QStringList Full = RankedLines(30);
    QStringList Overflowed = Full.mid(0, 29);
    // The new row ties P21=80 and goes just after it, and P30=71 is the one row dropped: 29 old
    // rows plus the new one make 30.
    Overflowed.insert(21, QStringLiteral("new=80")); // after P21=80: an older tie ranks first
    QTest::newRow("full table: a better score pushes the lowest out")
        << true << Full << "new" << 80 << Overflowed;
    // A 5 would rank last of 31 rows and is the row dropped, so the file is unchanged.
    QTest::newRow("full table: a lower score does not enter") << true << Full << "new" << 5 << Full;
    // A 71 ties P30=71 and, being newer, ranks after it, so it is the row dropped.
    QTest::newRow("full table: tying the lowest does not enter")
        << true << Full << "new" << 71 << Full;

    QStringList WithUnreadable = RankedLines(29);
    // The 30 rows include one score that is not a number; with new=1 there are 31, the text row
    // ranks below 1, and it is the one dropped.
    WithUnreadable.insert(3, QStringLiteral("ann=lots"));
    QTest::newRow("full table: an unreadable line goes first")
        << true << WithUnreadable << "new" << 1 << RankedLines(29) + QStringList{"new=1"};

    // A name with "=" read back as name "a" and score "b=90": ranked below
    // every real score, it was the row dropped in place of the lowest.
    QStringList WithEquals = RankedLines(29);
    // Loading reads this line as name "a=b" and score 90; it ranks ahead of P11=90 because it
    // comes first in the file, and the new row with 1 is the one dropped.
    WithEquals.insert(10, QStringLiteral("a=b=90")); // after P10=91
    QTest::newRow("full table: a name with equals signs keeps its place")
        << true << WithEquals << "new" << 1 << WithEquals;

    // Only a table past its size gives up a row: 29 rows and a new lowest
    // score make 30, all kept.
    QTest::newRow("29 rows and a new lowest score make 30")
        << true << RankedLines(29) << "new" << 1 << RankedLines(29) + QStringList{"new=1"};

    // Loading applies no limit: 35 rows stay 35 after a game (one in, one out).
    QStringList Long;
    for (int I = 1; I <= 35; ++I)
        Long.append(QStringLiteral("P%1=%1").arg(I));
    QStringList LongAfter{"new=50"};
    // After sorting, new=50 leads and P35 down to P1 follow; only P1=1 is dropped, so 36 rows
    // become 35 and not MaxEntries.
    for (int I = 35; I >= 2; --I)
        LongAfter.append(QStringLiteral("P%1=%1").arg(I));
    QTest::newRow("35-line file") << true << Long << "new" << 50 << LongAfter;
}

void TestScores::recordingAGameRewritesTheFile() {
    QFETCH(bool, HasFile);
    QFETCH(QStringList, Before);
    QFETCH(QString, Name);
    QFETCH(int, Score);
    QFETCH(QStringList, After);

    TGameFolder Folder;
    if (HasFile)
        Folder.WriteBytes(ScoreFile, CrLf(Before));
    TBoxRecorder Boxes;
    TScoreForm Form;
    // The form reads the file as it is built, so the table already holds every line before any
    // game is added.
    QCOMPARE(Form.Table().Count(), Before.size());

    Form.AddScore(Name, Score);
    QString ErrorText;
    // Passing a pointer for the message does not make a box appear; the empty recorder below
    // checks that.
    QVERIFY(Form.SaveScores(&ErrorText));

    QVERIFY(Folder.Exists(ScoreFile));
    QCOMPARE(Folder.ReadBytes(ScoreFile), CrLf(After));
    QVERIFY(Boxes.Boxes.isEmpty());
}

void TestScores::loadingKeepsEveryLineInFileOrder_data() {
    QTest::addColumn<QByteArray>("File");
    QTest::addColumn<QStringList>("Rows");
    QTest::addColumn<QByteArray>("Saved");

    // An empty file loads as no rows and saves as empty bytes.
    QTest::newRow("empty file") << QByteArray() << QStringList() << QByteArray();
    // LF line ends and a missing final break still split into rows; the save always writes CR LF
    // after each row.
    QTest::newRow("LF breaks, no final break")
        << QByteArray("ann=5\nbob=9") << QStringList{"ann|5", "bob|9"}
        << QByteArray("ann=5\r\nbob=9\r\n");
    QTest::newRow("CR breaks") << QByteArray("ann=5\rbob=9\r") << QStringList{"ann|5", "bob|9"}
                               << QByteArray("ann=5\r\nbob=9\r\n");
    // A score never holds "=", so a name keeps all of its own.
    QTest::newRow("name with equals signs")
        << QByteArray("a=b=5\r\n=x==7\r\n") << QStringList{"a=b|5", "=x=|7"}
        << QByteArray("a=b=5\r\n=x==7\r\n");
    // A line without "=" gives an empty name and the whole line as score, so the save writes it
    // back with a leading "=".
    QTest::newRow("line without equals sign is all score")
        << QByteArray("57\r\n") << QStringList{"|57"} << QByteArray("=57\r\n");
    // The name loads as shown, and the save writes it as UTF-8 rather than the bytes it was read
    // from.
    QTest::newRow("Windows-1252 name")
        << QByteArray("Zo\xEB=5\r\n") << QStringList{"Zoë|5"} << QByteArray("Zo\xC3\xAB=5\r\n");
    // The name reaches the tree and the file unchanged as text.
    QTest::newRow("markup in a name is plain text")
        << QByteArray("<b>Ann</b>=5\r\n") << QStringList{"<b>Ann</b>|5"}
        << QByteArray("<b>Ann</b>=5\r\n");
}

void TestScores::loadingKeepsEveryLineInFileOrder() {
    QFETCH(QByteArray, File);
    QFETCH(QStringList, Rows);
    QFETCH(QByteArray, Saved);

    TGameFolder Folder;
    Folder.WriteBytes(ScoreFile, File);
    TScoreForm Form;
    QCOMPARE(RowsShown(Form), Rows);
    QVERIFY(Form.SaveScores());
    QCOMPARE(Folder.ReadBytes(ScoreFile), Saved);
}

void TestScores::openingTheDialogRanksTheRows() {
    TGameFolder Folder;
    Folder.WriteBytes(ScoreFile, CrLf({"ann=5", "junk", "bob=30", "cy=12"}));
    TScoreForm Form;
    // Building the form keeps the file order; ranking waits until the dialog is shown.
    QCOMPARE(RowsShown(Form), QStringList({"ann|5", "|junk", "bob|30", "cy|12"}));

    Form.show();
    // "junk" is not a number, so it goes below ann's 5.
    const QStringList Ranked{"bob|30", "cy|12", "ann|5", "|junk"};
    QCOMPARE(RowsShown(Form), Ranked);
    // The ranked rows are the table: the next save keeps their order.
    QVERIFY(Form.SaveScores());
    QCOMPARE(Folder.ReadBytes(ScoreFile), CrLf({"bob=30", "cy=12", "ann=5", "=junk"}));
}

void TestScores::openDialogShowsANewScoreAtOnce() {
    TGameFolder Folder;
    Folder.WriteBytes(ScoreFile, CrLf({"ann=5", "bob=30"}));
    TScoreForm Form;
    Form.show();
    Form.AddScore(QStringLiteral("cy"), 12);
    // Adding to a visible form refreshes the tree at once, already ranked.
    QCOMPARE(RowsShown(Form), QStringList({"bob|30", "cy|12", "ann|5"}));
}

void TestScores::okSavesAndClosesButTheCloseBoxDoesNotSave() {
    TGameFolder Folder;
    Folder.WriteBytes(ScoreFile, CrLf({"ann=5"}));
    TScoreForm Form;
    Form.show();
    Form.AddScore(QStringLiteral("bob"), 9);

    // Closing with the window's close box hides the form but writes nothing.
    Form.close();
    QVERIFY(!Form.isVisible());
    QCOMPARE(Folder.ReadBytes(ScoreFile), CrLf({"ann=5"}));

    Form.show();
    // OK both saves and hides, and the save writes the ranked table with bob's row.
    QTest::mouseClick(Form.findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    QVERIFY(!Form.isVisible());
    QCOMPARE(Folder.ReadBytes(ScoreFile), CrLf({"bob=9", "ann=5"}));
}

void TestScores::twoGamesRecordingAtOnceKeepBothScores_data() {
    QTest::addColumn<QStringList>("Before");
    QTest::addColumn<QStringList>("After");

    // Bob's save creates the file; Ann's save reads it back, so both rows end up ranked together.
    QTest::newRow("no file yet") << QStringList() << QStringList{"bob=60", "ann=40"};
    QTest::newRow("a row each") << QStringList{"eve=50"}
                                << QStringList{"bob=60", "eve=50", "ann=40"};
    // Both tables are full: each game pushed the lowest row out for its own
    // score; together they push out the two lowest.
    QStringList Full;
    for (int I = 1; I <= 30; ++I)
        Full.append(QStringLiteral("P%1=%2").arg(I).arg(100 - 3 * I)); // 97 down to 10
    QStringList Both = Full.mid(0, 28);
    // P13=61 is the last score above 60, so bob's row goes right after it.
    Both.insert(Both.indexOf("P13=61") + 1, "bob=60");
    // After bob's save has dropped P30, ann's save drops P29, leaving 28 old rows plus the two new
    // ones.
    Both.insert(Both.indexOf("P20=40") + 1, "ann=40"); // after the older tie
    QTest::newRow("full tables") << Full << Both;
    // Ann's earlier file row and her new score are equal and both are kept, so the merge only
    // stops rows from being counted twice and keeps this real duplicate.
    QTest::newRow("the same row twice")
        << QStringList{"ann=40"} << QStringList{"bob=60", "ann=40", "ann=40"};
}

void TestScores::twoGamesRecordingAtOnceKeepBothScores() {
    // Two games running from one folder both read score.dat at start-up. The
    // one that records last must not write over the other one's score.
    QFETCH(QStringList, Before);
    QFETCH(QStringList, After);
    TGameFolder Folder;
    if (!Before.isEmpty())
        Folder.WriteBytes(ScoreFile, CrLf(Before));
    // Both forms read the same file here, before either saves, so each starts without the other's
    // score.
    TScoreForm Ann;
    TScoreForm Bob;
    Bob.AddScore(QStringLiteral("bob"), 60);
    QVERIFY(Bob.SaveScores());
    Ann.AddScore(QStringLiteral("ann"), 40);
    QVERIFY(Ann.SaveScores());
    QCOMPARE(Folder.ReadBytes(ScoreFile), CrLf(After));
    QCOMPARE(Ann.Table().Count(), After.size()); // the open dialog shows them too

    // Saving again takes in nothing twice.
    QVERIFY(Ann.SaveScores());
    QVERIFY(Bob.SaveScores());
    QCOMPARE(Folder.ReadBytes(ScoreFile), CrLf(After));
}

void TestScores::failedSaveExplainsAndKeepsTheTable() {
    // A failed write used to escape as an error in the middle of game over;
    // now it is reported to the caller and the finished game's row waits in
    // memory for the next save.
    TGameFolder Folder;
    // With a folder in the file's place, writing the score file fails.
    QVERIFY(QDir().mkpath(Folder.File(ScoreFile))); // a folder where the file belongs
    TBoxRecorder Boxes;
    TScoreForm Form;
    QCOMPARE(Form.Table().Count(), 0);

    Form.AddScore(QStringLiteral("ann"), 12);
    QString ErrorText;
    QVERIFY(!Form.SaveScores(&ErrorText));
    // The message names the path with the platform's native separators, then gives a reason after
    // the colon.
    const QString Prefix = QStringLiteral("Could not save the high scores to %1: ")
                               .arg(QDir::toNativeSeparators(Folder.File(ScoreFile)));
    QVERIFY2(ErrorText.startsWith(Prefix), qPrintable(ErrorText));
    QVERIFY2(ErrorText.size() > Prefix.size(), "the reason is missing");
    // SaveScores only fills in the text; it shows no message box itself.
    QVERIFY(Boxes.Boxes.isEmpty());
    QVERIFY(!Form.SaveScores()); // the message is optional for the caller

    QVERIFY(QDir(Folder.File(ScoreFile)).removeRecursively());
    // Once the folder is gone, the row kept from the failed save is written.
    QVERIFY(Form.SaveScores());
    QCOMPARE(Folder.ReadBytes(ScoreFile), CrLf({"ann=12"}));
}

void TestScores::okReportsAFailedSaveOnceAndStillCloses() {
    TGameFolder Folder;
    QVERIFY(QDir().mkpath(Folder.File(ScoreFile)));
    TBoxRecorder Boxes;
    TScoreForm Form;
    Form.show();
    Form.AddScore(QStringLiteral("ann"), 12);

    QTest::mouseClick(Form.findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    // A failed save from OK shows exactly one box, with the dialog's caption and only an OK
    // button.
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY(Boxes.Boxes[0].Text.startsWith(QStringLiteral("Could not save the high scores to ")));
    QCOMPARE(Boxes.Boxes[0].Caption, QStringLiteral("High Scores"));
    QCOMPARE(Boxes.Boxes[0].Buttons, int(MB_OK));
    // The form closes even though the save failed, and the unsaved row is still in the view.
    QVERIFY(!Form.isVisible());
    QCOMPARE(RowsShown(Form), QStringList({"ann|12"}));
}

void TestScores::dialogLayout() {
    TGameFolder Folder;
    TScoreForm Form;
    Form.show();
    QCOMPARE(Form.windowTitle(), QStringLiteral("High Scores"));
    // A fixed frame, the size of its content.
    QCOMPARE(Form.minimumSize(), Form.size());
    QCOMPARE(Form.maximumSize(), Form.size());
    QVERIFY(!Form.isModal());
    // The largest table size: a game only drops a row when adding it would pass this size.
    QCOMPARE(Form.MaxEntries, 30);

    const auto* Best = Form.findChild<QLabel*>(QStringLiteral("BestLabel"));
    QVERIFY(Best);
    QCOMPARE(Best->text(), QStringLiteral("THE BEST"));
    QCOMPARE(Best->font().pixelSize(), 24);

    const auto* View = Form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QVERIFY(View);
    QCOMPARE(View->headerItem()->text(0), QStringLiteral("Player"));
    QCOMPARE(View->headerItem()->text(1), QStringLiteral("Score"));
    // Each column is 150 pixels wide, so together they need 300 pixels.
    QCOMPARE(View->columnWidth(0), 150);
    QCOMPARE(View->columnWidth(1), 150);
    // Both columns whole, beside the vertical scroll bar.
    QVERIFY(View->width() >= 300 + View->verticalScrollBar()->sizeHint().width());
    QCOMPARE(View->font().pixelSize(), 19);
    // Header clicks do not reorder the rows; the order shown is always the table's own ranking.
    QVERIFY(!View->isSortingEnabled());

    const auto* Ok = Form.findChild<QPushButton*>(QStringLiteral("OkButton"));
    QVERIFY(Ok);
    QCOMPARE(Ok->text(), QStringLiteral("OK"));
}

QTEST_MAIN(TestScores)
#include "test_scores.moc"
