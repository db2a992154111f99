// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EnumeratorCount.h"
#include "core/Exceptions.h"
#include "core/MessageBox.h"
#include "core/NameValueLines.h"
#include "core/PlayerNotice.h"
#include "core/Random.h"
#include "core/StringList.h"
#include "core/TextDecoding.h"
#include "core/TextFile.h"
#include "core/Utilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests the core helpers: line splitting, text decoding, string lists and name=value parsing, text
// file size limits, enumerator counts, font bits, random numbers, exception guarding and message
// boxes. The tests that install a message-box responder or presenter clear it again before
// returning.
class TestCore : public QObject {
    Q_OBJECT

private slots:
    void splitLines_data();
    void splitLines();
    void decodeText_data();
    void decodeText();
    void windows1252ControlBlock_data();
    void windows1252ControlBlock();
    void windows1252OutsideTheControlBlockIsLatin1_data();
    void windows1252OutsideTheControlBlockIsLatin1();
    void saveWritesCrLfAfterEveryLineAndReloadsTheSame();
    void loadLeavesTheListAloneWhenTheFileIsMissing();
    void saveIntoMissingFolderFailsAndKeepsNothingHalfWritten();
    void textFilesPastTheSizeOfTheirKind_data();
    void textFilesPastTheSizeOfTheirKind();
    void nameValueLookups_data();
    void nameValueLookups();
    void nameValueSplit_data();
    void nameValueSplit();
    void firstLineOfANameWins_data();
    void firstLineOfANameWins();
    void sortIgnoresCaseAndKeepsObjects();
    void indexOutsideTheListRaises();
    void blankString_data();
    void blankString();
    void minMax();
    void enumeratorCountSeesEveryEnumerator();
    void fontStyleBits_data();
    void fontStyleBits();
    void randomIsRepeatableWithAFixedSeed();
    void randomOfZeroOrLessIsZero();
    void handleExceptionShowsTheMessageAndGoesOn();
    void aBoxWithoutAPresenterGivesTheHarmlessAnswer_data();
    void aBoxWithoutAPresenterGivesTheHarmlessAnswer();
};

// The rows spell out the break rules. CR, LF and CR LF each end one line, while LF followed by CR
// is two breaks. A final break adds no empty last line, and a NUL ends the text.
void TestCore::splitLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("lf") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("cr") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("crlf is one break") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf cr is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("text after last break") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << "\n\nx" << QStringList{"", "", "x"};
    // The QChar(0) is appended separately because a string literal would stop at the NUL.
    // Everything after it, "c" and "d" included, is dropped.
    QTest::newRow("stops at nul") << QString("a\nb") + QChar(0) + "c\nd" << QStringList{"a", "b"};
}

void TestCore::splitLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitLines(text), lines);
}

// Valid UTF-8 is read as UTF-8, and a leading byte order mark is dropped. The windows-1252 row
// holds bytes that are not valid UTF-8, and they are expected to be read as Windows-1252.
void TestCore::decodeText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Cat=Felis") << QString("Cat=Felis");
    QTest::newRow("utf8") << QByteArray("Gr\xC3\xBC\xC3\x9F") << QString::fromUtf8("Grüß");
    QTest::newRow("utf8 bom dropped") << QByteArray("\xEF\xBB\xBFx") << QString("x");
    // An old Windows file: é is 0xE9, the euro sign 0x80, curly quotes 0x93/0x94.
    QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80 \x93q\x94")
                                  << QString::fromUtf8("café € “q”");
    // The length 5 is needed: without it the constructor stops at the embedded NUL, and "cd" would
    // never reach DecodeText.
    QTest::newRow("nul ends the text") << QByteArray("ab\0cd", 5) << QString("ab");
}

void TestCore::decodeText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeText(bytes), text);
}

void TestCore::windows1252ControlBlock_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    // The block where Windows-1252 and Latin-1 part: typographic signs where
    // Latin-1 has control codes; the five bytes Windows leaves undefined
    // stand for themselves.
    const struct {
        int Byte;
        int Character;
        const char* Name;
    } Block[] = {
        {0x80, 0x20AC, "euro sign"},
        {0x81, 0x0081, "undefined"},
        {0x82, 0x201A, "low single quote"},
        {0x83, 0x0192, "f with hook"},
        {0x84, 0x201E, "low double quote"},
        {0x85, 0x2026, "ellipsis"},
        {0x86, 0x2020, "dagger"},
        {0x87, 0x2021, "double dagger"},
        {0x88, 0x02C6, "circumflex"},
        {0x89, 0x2030, "per mille"},
        {0x8A, 0x0160, "S caron"},
        {0x8B, 0x2039, "single left angle quote"},
        {0x8C, 0x0152, "OE ligature"},
        {0x8D, 0x008D, "undefined"},
        {0x8E, 0x017D, "Z caron"},
        {0x8F, 0x008F, "undefined"},
        {0x90, 0x0090, "undefined"},
        {0x91, 0x2018, "left single quote"},
        {0x92, 0x2019, "right single quote"},
        {0x93, 0x201C, "left double quote"},
        {0x94, 0x201D, "right double quote"},
        {0x95, 0x2022, "bullet"},
        {0x96, 0x2013, "en dash"},
        {0x97, 0x2014, "em dash"},
        {0x98, 0x02DC, "small tilde"},
        {0x99, 0x2122, "trade mark"},
        {0x9A, 0x0161, "s caron"},
        {0x9B, 0x203A, "single right angle quote"},
        {0x9C, 0x0153, "oe ligature"},
        {0x9D, 0x009D, "undefined"},
        {0x9E, 0x017E, "z caron"},
        {0x9F, 0x0178, "Y diaeresis"},
    };
    // Row names carry the byte in hex and the sign's name, for example "0x80 euro sign".
    for (const auto& Entry : Block)
        QTest::addRow("0x%X %s", Entry.Byte, Entry.Name) << Entry.Byte << Entry.Character;
}

void TestCore::windows1252ControlBlock() {
    // Only four bytes of this block were checked; a wrong entry in the table
    // would have turned one sign of every old caption into another.
    QFETCH(int, byte);
    QFETCH(int, character);
    // Putting the byte between ASCII letters checks that it decodes to exactly one character and
    // leaves its neighbours alone. For example, 0x80 must give "a€b".
    const QByteArray Caption = QByteArray("a") + char(byte) + "b";
    QCOMPARE(DecodeText(Caption),
             QString(QStringLiteral("a") + QChar(character) + QStringLiteral("b")));
}

// These are the two ranges either side of 0x80–0x9F. In them each byte must map to the code point
// of the same value.
void TestCore::windows1252OutsideTheControlBlockIsLatin1_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("ASCII with its control codes") << 0x00 << 0x7F;
    QTest::newRow("accented letters and signs") << 0xA0 << 0xFF;
}

void TestCore::windows1252OutsideTheControlBlockIsLatin1() {
    // Names of old folders and their text files are read with this code page;
    // a byte read as another character would part a picture from its caption.
    QFETCH(int, first);
    QFETCH(int, last);
    QByteArray Bytes;
    QString Expected;
    // Every byte of the range goes into one buffer. For example, 0xA0..0xFF is 96 bytes, each
    // expected as the QChar of the same value. The first range begins with 0x00, so
    // DecodeWindows1252 must keep a NUL, unlike DecodeText.
    for (int Byte = first; Byte <= last; ++Byte) {
        Bytes.append(char(Byte));
        Expected.append(QChar(Byte));
    }
    QCOMPARE(DecodeWindows1252(Bytes), Expected);
}

// Each line, the last and an empty one included, is written as UTF-8 without a byte order mark and
// followed by CR LF. Reloading gives the same lines, and an empty list writes a file of zero bytes
// over the old one.
void TestCore::saveWritesCrLfAfterEveryLineAndReloadsTheSame() {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("list.hsl");
    TStringList List;
    List.Add("/games/Birds/");
    List.Add(QString::fromUtf8("Ünïcode"));
    List.Add(QString());
    QVERIFY(List.SaveToFile(File));

    QFile In(File);
    QVERIFY(In.open(QIODevice::ReadOnly));
    // The literal is split after "\xAF" because a hex escape would otherwise also take the
    // following "c" as a digit.
    QCOMPARE(In.readAll(), QByteArray("/games/Birds/\r\n\xC3\x9Cn\xC3\xAF"
                                      "code\r\n\r\n"));

    TStringList Back;
    QVERIFY(Back.LoadFromFile(File));
    QCOMPARE(Back.ToStringList(), List.ToStringList());

    TStringList Empty;
    QVERIFY(Empty.SaveToFile(File));
    QCOMPARE(QFileInfo(File).size(), 0);
}

// A failed load returns false and keeps the earlier contents rather than clearing the list.
void TestCore::loadLeavesTheListAloneWhenTheFileIsMissing() {
    QTemporaryDir Dir;
    TStringList List;
    List.Add("kept");
    QVERIFY(!List.LoadFromFile(Dir.filePath("missing.exl")));
    QCOMPARE(List.ToStringList(), QStringList{"kept"});
}

void TestCore::saveIntoMissingFolderFailsAndKeepsNothingHalfWritten() {
    QTemporaryDir Dir;
    TStringList List;
    List.Add("x");
    QVERIFY(!List.SaveToFile(Dir.filePath("no/such/folder/list.hsl")));

    // An existing file is replaced whole or not at all: a save that cannot
    // finish leaves the previous content.
    const QString File = Dir.filePath("score.dat");
    QVERIFY(WriteFileAtomically(File, "old\r\n"));
    // With the folder made read-only, the save is expected to fail. Permissions are restored
    // before any check, because a failing QCOMPARE returns early and QTemporaryDir must still be
    // able to remove the folder.
    QVERIFY(QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool Saved = List.SaveToFile(File);
    QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A user who ignores permission bits saves anyway, so nothing can be shown here.
    if (Saved)
        QSKIP("running as a user that may write anywhere (root)");
    QFile In(File);
    QVERIFY(In.open(QIODevice::ReadOnly));
    QCOMPARE(In.readAll(), QByteArray("old\r\n"));
}

namespace {
// A file of Size bytes that starts with one line: past that line it is
// sparse, so 100 GB take no room and no time to make.
void MakeSparseTextFile(const QString& File, qint64 Size) {
    // A QVERIFY in this void helper returns from the helper only, but the failure is still
    // recorded for the test.
    QFile Out(File);
    QVERIFY(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Out.write("first line\r\n");
    // resize fills past the first line with zero bytes. That is why a file read whole yields only
    // "first line": the NUL ends the text.
    QVERIFY(Out.resize(Size));
}

// The files set aside beside File.
QStringList SetAsideBeside(const QString& File) {
    const QFileInfo Info(File);
    // Matches every name that starts with File's name and a dot, which is how a set-aside copy is
    // recognised.
    return Info.dir().entryList({Info.fileName() + ".*"}, QDir::Files | QDir::System);
}
} // namespace

// Each kind gets three rows: exactly its maximum is read, one byte more is refused, and 100 << 30
// = 107,374,182,400 bytes is refused.
void TestCore::textFilesPastTheSizeOfTheirKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    const struct {
        TTextKind Kind;
        const char* Name;
    } Kinds[] = {{TTextKind::Captions, "captions"},
                 {TTextKind::Descriptions, "descriptions"},
                 {TTextKind::List, "list"},
                 {TTextKind::Scores, "scores"}};
    for (const auto& [Kind, Name] : Kinds) {
        const qint64 Max = MaxTextFileBytes(Kind);
        QVERIFY(Max >= 1024 * 1024 && Max <= 16 * 1024 * 1024); // a few MB
        QTest::addRow("%s at its size", Name) << int(Kind) << Max << true;
        QTest::addRow("%s one byte past", Name) << int(Kind) << Max + 1 << false;
        QTest::addRow("%s of 100 GB", Name) << int(Kind) << (qint64(100) << 30) << false;
    }
}

void TestCore::textFilesPastTheSizeOfTheirKind() {
    // A sparse 100 GB index.txt was read whole: "std::bad_alloc" in a box and
    // the collection could not open; 100 MB took 20 s and 1.9 GB. Past the
    // size of its kind a file is not read; a list or score file is set aside
    // rather than written over unread.
    QFETCH(int, kind);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    const auto Kind = TTextKind(kind);
    const bool SetAside = Kind == TTextKind::List || Kind == TTextKind::Scores;
    QTemporaryDir Dir;
    const QString File = Dir.filePath("file.txt");
    QStringList Shown;
    // The responder records each box's text instead of showing it and answers OK.
    SetMessageBoxResponder([&](const QString& Text, const QString&, int) {
        Shown.append(Text);
        return int(IDOK);
    });
    // The second oversized read below must show no new box, so whatever an earlier row was already
    // told is forgotten first.
    ForgetToldTopics();
    MakeSparseTextFile(File, size);

    // This sentinel proves that a refused read leaves the caller's lines as they were.
    QStringList Lines{"untouched"};
    const bool Read = ReadTextLines(File, Lines, Kind);
    QCOMPARE(Read, read);
    if (read) {
        // The responder is cleared before the early return because its lambda holds a reference to
        // Shown, which ends with this call.
        SetMessageBoxResponder({});
        QCOMPARE(Lines, QStringList{"first line"});
        QCOMPARE(Shown, QStringList());
        return;
    }
    QCOMPARE(Lines, QStringList{"untouched"});
    QCOMPARE(Shown.size(), 1);
    QVERIFY2(Shown.first().contains(File), qPrintable(Shown.first()));
    const QStringList Aside = SetAsideBeside(File);
    // For list and score files, exactly one set-aside copy exists and the original name is gone.
    // The copy keeps the full sparse size, so it was moved, not cut short. Captions and
    // descriptions stay where they were, untouched.
    QCOMPARE(Aside.size(), SetAside ? 1 : 0);
    QCOMPARE(QFileInfo::exists(File), !SetAside);
    QCOMPARE(QFileInfo(SetAside ? Dir.filePath(Aside.first()) : File).size(), size);

    // Another such file: a caption or description file is skipped without a
    // second box; a list or score file that appeared since it was read is
    // set aside before a save could write over it.
    MakeSparseTextFile(File, size);
    if (SetAside) {
        // The new oversized file is set aside before writing, which makes two copies. The save
        // then holds only "new" and CR LF.
        QVERIFY(WriteTextLines(File, {"new"}, Kind));
        QCOMPARE(SetAsideBeside(File).size(), 2);
        QFile In(File);
        QVERIFY(In.open(QIODevice::ReadOnly));
        QCOMPARE(In.readAll(), QByteArray("new\r\n"));
    } else {
        // A second refused caption or description file shows no further box, so Shown stays at
        // one.
        QVERIFY(!ReadTextLines(File, Lines, Kind));
        QCOMPARE(Shown.size(), 1);
    }
    SetMessageBoxResponder({});
}

// Lookups ignore case and the first match wins. A line without '=' has no name and is never found,
// and an empty name finds "=empty" at 4. Values keeps everything after the first '=', and gives ""
// when the name is absent.
void TestCore::nameValueLookups_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    const QStringList Index{"cat.jpg=Cat", "Dog.JPG=Dog=Hund", "noequals", "cat.jpg=Second",
                            "=empty"};
    QTest::newRow("exact") << Index << "cat.jpg" << 0 << "Cat";
    QTest::newRow("ignores case") << Index << "DOG.jpg" << 1 << "Dog=Hund";
    QTest::newRow("first match wins") << Index << "CAT.JPG" << 0 << "Cat";
    QTest::newRow("line without = has no name") << Index << "noequals" << -1 << "";
    QTest::newRow("absent") << Index << "bird.gif" << -1 << "";
    QTest::newRow("empty name") << Index << "" << 4 << "empty";
}

void TestCore::nameValueLookups() {
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, value);
    TStringList List;
    List.SetStringList(lines);
    QCOMPARE(List.IndexOfName(name), index);
    QCOMPARE(List.Values(name), value);
}

// There are three rules. First splits at the first '=', and Last at the last '=', so a player
// named "a=b" scores 90. Path ends the name after a .jpg, .bmp or .gif in any case, or falls back
// to the first '='. Blanks are never trimmed.
void TestCore::nameValueSplit_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("named");
    const int First = int(TNameValueRule::NameEndsAtFirstEquals);
    const int Last = int(TNameValueRule::NameEndsAtLastEquals);
    const int Path = int(TNameValueRule::PathEndsAfterExtension);
    // index.txt, desc.txt and the play lists.
    QTest::newRow("caption") << "cat.jpg=Cat" << First << "cat.jpg"
                             << "Cat" << true;
    QTest::newRow("caption holding =") << "Dog.JPG=Dog=Hund" << First << "Dog.JPG"
                                       << "Dog=Hund" << true;
    QTest::newRow("no = is no name") << "noequals" << First << ""
                                     << "" << false;
    QTest::newRow("empty line") << "" << First << ""
                                << "" << false;
    QTest::newRow("empty name") << "=empty" << First << ""
                                << "empty" << true;
    QTest::newRow("empty caption") << "x.jpg=" << First << "x.jpg"
                                   << "" << true;
    QTest::newRow("only =") << "==" << First << ""
                            << "=" << true;
    QTest::newRow("blanks are kept") << " cat.jpg = Cat " << First << " cat.jpg "
                                     << " Cat " << true;
    QTest::newRow("non-ASCII") << "Ähre.jpg=Ähre im Wind" << First << "Ähre.jpg"
                               << "Ähre im Wind" << true;
    QTest::newRow("folder with = in an index") << "Q=A/cat.jpg=Cat" << First << "Q"
                                               << "A/cat.jpg=Cat" << true;
    // score.dat.
    QTest::newRow("score") << "ann=12" << Last << "ann"
                           << "12" << true;
    QTest::newRow("player named a=b") << "a=b=90" << Last << "a=b"
                                      << "90" << true;
    // Under Last, a line without '=' is all value with an empty name, while under First the same
    // line yields nothing.
    QTest::newRow("no = is all score") << "90" << Last << ""
                                       << "90" << false;
    QTest::newRow("empty score line") << "" << Last << ""
                                      << "" << false;
    QTest::newRow("score missing") << "ann=" << Last << "ann"
                                   << "" << true;
    QTest::newRow("player without name") << "=12" << Last << ""
                                         << "12" << true;
    QTest::newRow("score blanks are kept") << " ann = 12 " << Last << " ann "
                                           << " 12 " << true;
    QTest::newRow("non-ASCII player") << "Jürgen=7" << Last << "Jürgen"
                                      << "7" << true;
    // Picture lines of the grid.
    QTest::newRow("picture") << "/g/cat.jpg=Cat" << Path << "/g/cat.jpg"
                             << "Cat" << true;
    QTest::newRow("folder holding =") << "/g/Q=A/cat.jpg=Cat" << Path << "/g/Q=A/cat.jpg"
                                      << "Cat" << true;
    QTest::newRow("extension in any case") << "/g/Q=A/cat.JpG=Cat" << Path << "/g/Q=A/cat.JpG"
                                           << "Cat" << true;
    // The first picture extension followed by '=' ends the path, even though ".bmp=" comes later
    // too.
    QTest::newRow("first extension followed by =") << "/g/a.gif=x.bmp=y" << Path << "/g/a.gif"
                                                   << "x.bmp=y" << true;
    QTest::newRow("caption holding =, after extension")
        << "/g/cat.bmp=Cat=Kitten" << Path << "/g/cat.bmp"
        << "Cat=Kitten" << true;
    // .png is no picture extension here, so the split falls back to the first '='.
    QTest::newRow("no picture extension: first =") << "/g/Q=A/cat.png=Cat" << Path << "/g/Q"
                                                   << "A/cat.png=Cat" << true;
    QTest::newRow("plain path") << "/g/cat.jpg" << Path << "/g/cat.jpg"
                                << "" << true;
    // Under Path even an empty line counts as named, unlike under the other two rules.
    QTest::newRow("empty picture line") << "" << Path << ""
                                        << "" << true;
    QTest::newRow("picture without caption") << "/g/b.bmp=" << Path << "/g/b.bmp"
                                             << "" << true;
    QTest::newRow("non-ASCII picture")
        << "/Fotos/Öl=Bild/Ähre.GIF=Ähre=Korn" << Path << "/Fotos/Öl=Bild/Ähre.GIF"
        << "Ähre=Korn" << true;
}

void TestCore::nameValueSplit() {
    QFETCH(QString, line);
    QFETCH(int, rule);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, named);
    const TNameValue Parts = TNameValueLines::Split(line, TNameValueRule(rule));
    QCOMPARE(Parts.Name, name);
    QCOMPARE(Parts.Value, value);
    QCOMPARE(Parts.Named, named);
}

void TestCore::firstLineOfANameWins_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("value");
    const int First = int(TNameValueRule::NameEndsAtFirstEquals);
    const int Path = int(TNameValueRule::PathEndsAfterExtension);
    const QStringList Index{"cat.jpg=Cat", "Dog.JPG=Dog=Hund", "noequals",      "cat.jpg=Second",
                            "=empty",      " bird.gif=Padded", "ÄHRE.JPG=Ähre", "STRASSE.jpg=Road"};
    QTest::newRow("exact") << Index << First << "cat.jpg" << 0 << "Cat";
    QTest::newRow("ignores case") << Index << First << "DOG.jpg" << 1 << "Dog=Hund";
    QTest::newRow("first line wins") << Index << First << "CAT.JPG" << 0 << "Cat";
    QTest::newRow("line without = never found") << Index << First << "noequals" << -1 << "";
    QTest::newRow("absent") << Index << First << "bird.gif" << -1 << "";
    QTest::newRow("blank is part of the name") << Index << First << " bird.gif" << 5 << "Padded";
    QTest::newRow("empty name") << Index << First << "" << 4 << "empty";
    QTest::newRow("non-ASCII ignores case") << Index << First << "ähre.jpg" << 6 << "Ähre";
    // Case is compared letter by letter, so "ß" never matches the two letters "SS", and
    // "straße.jpg" does not find "STRASSE.jpg".
    QTest::newRow("letter by letter: ß is not SS") << Index << First << "straße.jpg" << -1 << "";
    QTest::newRow("first of two cases wins")
        << QStringList{"CAT.JPG=Upper", "cat.jpg=lower"} << First << "cat.jpg" << 0 << "Upper";
    QTest::newRow("empty file") << QStringList() << First << "" << -1 << "";
    const QStringList Grid{"/g/cat.jpg", "/g/CAT.jpg=Late", "/g/Q=A/dog.gif=Dog", "/g/x.bmp=X"};
    // Under Path a line with no '=' is still named and has an empty caption. The later
    // "/g/CAT.jpg=Late" loses to it.
    QTest::newRow("plain path found, no caption") << Grid << Path << "/G/cat.JPG" << 0 << "";
    QTest::newRow("path holding =") << Grid << Path << "/g/q=a/dog.gif" << 2 << "Dog";
    // Under Path the name on that line is the whole "/g/Q=A/dog.gif", so its first segment matches
    // nothing.
    QTest::newRow("path is the whole name") << Grid << Path << "/g/Q" << -1 << "";
}

// LineNamed, Value, FindValue and a walk with IsNamed must all agree on each row. FindValue must
// leave its output alone on a miss.
void TestCore::firstLineOfANameWins() {
    QFETCH(QStringList, lines);
    QFETCH(int, rule);
    QFETCH(QString, name);
    QFETCH(int, line);
    QFETCH(QString, value);
    const TNameValueLines Lines(lines, TNameValueRule(rule));
    QCOMPARE(Lines.LineNamed(name), line);
    QCOMPARE(Lines.Value(name), value);
    QString Found = QStringLiteral("untouched");
    QCOMPARE(Lines.FindValue(name, Found), line >= 0);
    QCOMPARE(Found, line >= 0 ? value : QStringLiteral("untouched"));
    // A list that changes under the look-up walks its lines one by one.
    int Scanned = -1;
    // The loop stops at the first match because of Scanned < 0, so a later duplicate cannot
    // replace it.
    for (int I = 0; I < lines.size() && Scanned < 0; ++I)
        if (TNameValueLines::IsNamed(lines[I], name, TNameValueRule(rule)))
            Scanned = I;
    QCOMPARE(Scanned, line);
}

// Sort ignores case: "Alpha" and "alpha" compare equal and keep the order they were added in, 1
// before 3. Objects move with their strings, and IndexOf ignores case as well.
void TestCore::sortIgnoresCaseAndKeepsObjects() {
    TStringList List;
    List.Add("beta", 2);
    List.Add("Alpha", 1);
    List.Add("alpha", 3);
    List.Add("Gamma", 4);
    List.Sort();
    QCOMPARE(List.ToStringList(), (QStringList{"Alpha", "alpha", "beta", "Gamma"}));
    QCOMPARE(List.Objects(0), 1);
    QCOMPARE(List.Objects(1), 3);
    QCOMPARE(List.Objects(3), 4);
    QCOMPARE(List.IndexOf("GAMMA"), 3);
}

// Reading, deleting and setting an object at an index outside 0..Count-1 all throw
// EStringListError.
void TestCore::indexOutsideTheListRaises() {
    TStringList List;
    List.Add("one");
    QVERIFY_THROWS_EXCEPTION(EStringListError, List.Strings(1));
    QVERIFY_THROWS_EXCEPTION(EStringListError, List.Delete(-1));
    QVERIFY_THROWS_EXCEPTION(EStringListError, List.SetObjects(5, 1));
}

void TestCore::blankString_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("blanks");
    QTest::newRow("negative") << -2 << QString();
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("three") << 3 << QString("   ");
}

// Starting from "previous" shows that a count of zero or less empties the string rather than
// leaving it as it was.
void TestCore::blankString() {
    QFETCH(int, count);
    QFETCH(QString, blanks);
    QString S = "previous";
    BlankString(count, S);
    QCOMPARE(S, blanks);
}

void TestCore::minMax() {
    QCOMPARE(Max(-2, 0), 0);
    QCOMPARE(Min(5, 5), 5);
    QCOMPARE(Min(-1, 4), -1);
}

namespace {
// Shaped like the main window's commands: declared in a class, defined
// outside it.
struct THolder {
    enum class TNested;
};
// The enumerators are given outside the class that declares the enum, which is the shape the count
// must handle.
enum class THolder::TNested { First, Second, Third, SpeedButton4 };
// Here the count must be 2, not 41: enumerators are counted by name, not by value range.
enum class TWithGap { Low, High = 40 };
} // namespace

void TestCore::enumeratorCountSeesEveryEnumerator() {
    // A command table checked against a count that missed an enumerator
    // would let a command without its row through to run time again.
    static_assert(EnumeratorCount<THolder::TNested>() == 4);
    // static_assert checks at compile time. The QCOMPARE below also puts the count in the run's
    // report.
    static_assert(EnumeratorCount<TWithGap>() == 2);
    QCOMPARE(EnumeratorCount<THolder::TNested>(), std::size_t(4));
}

// From the rows, the stored bits are 1 bold, 2 italic, 4 underline and 8 strikeout. 21 = 16 + 4 +
// 1 reads as bold and underline and is stored again as 5, because bit 16 is dropped.
void TestCore::fontStyleBits_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("storedAgain");
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("bold italic") << 3 << (fsBold | fsItalic) << 3;
    QTest::newRow("21: bit 16 ignored") << 21 << (fsBold | fsUnderline) << 5;
    QTest::newRow("all") << 15 << (fsBold | fsItalic | fsUnderline | fsStrikeOut) << 15;
}

void TestCore::fontStyleBits() {
    QFETCH(int, stored);
    QFETCH(int, style);
    QFETCH(int, storedAgain);
    QCOMPARE(IntToFontStyle(stored), style);
    QCOMPARE(FontStyleToInt(IntToFontStyle(stored)), storedAgain);
}

void TestCore::randomIsRepeatableWithAFixedSeed() {
    SetRandomSeed(42);
    QList<int> First;
    for (int I = 0; I < 20; ++I)
        First.append(Random(10));
    Randomize(); // a reseed during a test keeps the fixed seed
    QList<int> Second;
    for (int I = 0; I < 20; ++I)
        Second.append(Random(10));
    // The seed is cleared before any compare, so a failing compare cannot leave later tests with a
    // fixed seed.
    ClearRandomSeed();
    QCOMPARE(First, Second);
    // With a limit of 10, every value lies in 0..9.
    for (int Value : First)
        QVERIFY(Value >= 0 && Value < 10);
}

void TestCore::randomOfZeroOrLessIsZero() {
    QCOMPARE(Random(0), 0);
    QCOMPARE(Random(-3), 0);
    // Random(1) has only 0 in range, and a limit of zero or less also gives 0.
    QCOMPARE(Random(1), 0);
}

void TestCore::handleExceptionShowsTheMessageAndGoesOn() {
    QStringList Shown;
    SetMessageBoxResponder([&](const QString& Text, const QString&, int) {
        Shown.append(Text);
        return int(IDOK);
    });
    // Guarded catches both the project's Exception and a standard exception, shows the message in
    // a box and returns normally, so the second call still runs.
    Guarded([] { throw Exception("Not enough images!"); });
    Guarded([] { throw std::runtime_error("plain"); });
    SetMessageBoxResponder({});
    QCOMPARE(Shown, (QStringList{"Not enough images!", "plain"}));
}

// The core runs without windows (tools, logic tests): a question nobody can
// see must not be taken as consent, and the presenter, once installed, must
// be the one asked.
void TestCore::aBoxWithoutAPresenterGivesTheHarmlessAnswer_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("presenter");
    QTest::addColumn<int>("answer");
    // With no presenter, a plain notice answers OK and a question answers Cancel. Only the
    // presenter row answers a question with OK.
    QTest::newRow("notice, nobody to show it") << int(MB_OK) << false << int(IDOK);
    QTest::newRow("question, nobody to show it") << int(MB_OKCANCEL) << false << int(IDCANCEL);
    QTest::newRow("question, shown and answered") << int(MB_OKCANCEL) << true << int(IDOK);
}

void TestCore::aBoxWithoutAPresenterGivesTheHarmlessAnswer() {
    QFETCH(int, buttons);
    QFETCH(bool, presenter);
    QFETCH(int, answer);
    QStringList Shown;
    if (presenter)
        SetMessageBoxPresenter([&](const QString& Text, const QString&, int) {
            Shown.append(Text);
            return int(IDOK);
        });
    // The box text also goes out as the warning "Tandrel: Abort the game?". With a presenter that
    // warning fails the row; without one it is expected.
    if (presenter)
        QTest::failOnWarning("Tandrel: Abort the game?");
    else
        QTest::ignoreMessage(QtWarningMsg, "Tandrel: Abort the game?");
    QCOMPARE(MessageBox("Abort the game?", "Tandrel", buttons), answer);
    // The presenter is cleared before the compare, because a failing QCOMPARE returns early and
    // the lambda holds a reference to Shown.
    SetMessageBoxPresenter({});
    QCOMPARE(Shown, presenter ? QStringList{"Abort the game?"} : QStringList{});
}

QTEST_MAIN(TestCore)
#include "test_core.moc"
