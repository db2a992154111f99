// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in German and French: the shipped translations reach the
// main window, the dialogs, the game's boxes and the journal's word to the
// player, every shipped text is translated with its placeholders, the
// system locale picks the language (Qt's own buttons and dialogs included),
// and the help of each language names every command and option as the
// interface shows it.

#include "app/Forms.h"
#include "app/HelpFile.h"
#include "app/Translation.h"
#include "app/uOrbantMainForm.h"
#include "browse/ListBrowsePanel.h"
#include "core/ExeFolder.h"
#include "core/InterfaceLanguage.h"
#include "dialogs/uMissesForm.h"
#include "dialogs/uTorvikColorForm.h"
#include "dialogs/uTorvikDifficultyForm.h"
#include "dialogs/uUserForm.h"
#include "game/uGame.h"
#include "journal/JournalService.h"
#include "progress/ProgressForm.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/ColorComboBox.h"
#include "widgets/LinkLabel.h"
#include "widgets/QtMessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>
#include <QXmlStreamReader>

namespace {
// Where the build puts tandrel_<lang>.qm: into the program.
QString BuiltTranslations() {
    return QStringLiteral(":/translations");
}

QString SourceTranslations() {
    return qEnvironmentVariable("TANDREL_SOURCE_DIR") + QStringLiteral("/translations");
}

QStringList Placeholders(const QString& Text) {
    static const QRegularExpression Marker(QStringLiteral("%\\d+"));
    QStringList Found;
    for (const QRegularExpressionMatch& Match : Marker.globalMatch(Text))
        Found.append(Match.captured());
    Found.sort();
    return Found;
}

// The letter after a single "&", lower case; none when the text has no mnemonic.
QChar Mnemonic(const QString& Text) {
    for (qsizetype I = 0; I + 1 < Text.size(); ++I) {
        if (Text[I] != QLatin1Char('&'))
            continue;
        if (Text[I + 1] == QLatin1Char('&')) {
            ++I;
            continue;
        }
        return Text[I + 1].toLower();
    }
    return QChar();
}

// The first control of Dialog whose mnemonic an earlier control already
// has; empty when each letter reaches one control. Labels count when they
// lead to a field.
QString MnemonicClash(const QWidget& Dialog) {
    QStringList Texts;
    for (const QAbstractButton* Button : Dialog.findChildren<QAbstractButton*>())
        Texts.append(Button->text());
    for (const QLabel* Label : Dialog.findChildren<QLabel*>())
        if (Label->buddy())
            Texts.append(Label->text());
    QSet<QChar> Letters;
    for (const QString& Text : Texts) {
        const QChar Letter = Mnemonic(Text);
        if (Letter.isNull())
            continue;
        if (Letters.contains(Letter))
            return Text;
        Letters.insert(Letter);
    }
    return QString();
}

// A control's text as the help names it: without its mnemonic ("&&" is an
// ampersand), its line breaks, and the colon or dots that end it.
QString NameInHelp(const QString& Text) {
    QString Name;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        if (Text[I] == QLatin1Char('&') && I + 1 < Text.size())
            ++I;
        Name += Text[I];
    }
    Name = Name.simplified();
    while (Name.endsWith(QLatin1Char(':')) || Name.endsWith(QLatin1Char('.')) ||
           Name.endsWith(QChar(0x2026)))
        Name = Name.chopped(1).trimmed();
    return Name;
}

// What a player reads in a help file: its text without tags, the entities
// read, white space as single spaces.
QString HelpText(const QString& FileName) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return QString();
    QTextDocument Document;
    Document.setHtml(QString::fromUtf8(File.readAll()));
    return Document.toPlainText().simplified();
}

// The title of a dialog and the names of the settings and commands in it:
// its check boxes, its own push buttons (not OK, Cancel or Close), the
// labels of its fields, its links and headings, and the entries of its
// lists of choices (not those of colours).
QStringList NamedControls(const QWidget& Dialog) {
    QStringList Names{Dialog.windowTitle()};
    for (const QCheckBox* Box : Dialog.findChildren<QCheckBox*>())
        Names.append(Box->text());
    static const QSet<QString> Standard{"OkButton", "OKButton", "CancelButton", "CloseButton"};
    for (const QPushButton* Button : Dialog.findChildren<QPushButton*>())
        if (!Standard.contains(Button->objectName()))
            Names.append(Button->text());
    for (const QLabel* Label : Dialog.findChildren<QLabel*>())
        if (Label->buddy() || qobject_cast<const TLinkLabel*>(Label) || Label->font().bold())
            Names.append(Label->text());
    for (const QComboBox* List : Dialog.findChildren<QComboBox*>())
        if (!List->isEditable() && !qobject_cast<const TColorComboBox*>(List))
            for (int I = 0; I < List->count(); ++I)
                Names.append(List->itemText(I));
    return Names;
}

struct TMessage {
    QString Context;
    QString Source;
    QString Translation;
    QString Type;
};

// The text of <source> or <translation>, with lupdate's <byte value="xd"/>
// for the carriage returns of "\r\n" boxes.
QString ReadText(QXmlStreamReader& Reader) {
    QString Text;
    const QString Element = Reader.name().toString();
    while (!Reader.atEnd()) {
        Reader.readNext();
        if (Reader.isCharacters())
            Text += Reader.text();
        else if (Reader.isStartElement() && Reader.name() == QLatin1String("byte"))
            Text += QChar(Reader.attributes().value("value").mid(1).toUInt(nullptr, 16));
        else if (Reader.isEndElement() && Reader.name() == Element)
            break;
    }
    return Text;
}

QList<TMessage> ReadTsFile(const QString& FileName) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader Reader(&File);
    QList<TMessage> Messages;
    QString Context;
    while (!Reader.atEnd()) {
        Reader.readNext();
        if (!Reader.isStartElement())
            continue;
        if (Reader.name() == QLatin1String("name"))
            Context = Reader.readElementText();
        else if (Reader.name() == QLatin1String("message"))
            Messages.append({Context, QString(), QString(), QString()});
        else if (Reader.name() == QLatin1String("source"))
            Messages.last().Source = ReadText(Reader);
        else if (Reader.name() == QLatin1String("translation")) {
            Messages.last().Type = Reader.attributes().value("type").toString();
            Messages.last().Translation = ReadText(Reader);
        }
    }
    if (Reader.hasError())
        qWarning() << FileName << Reader.errorString();
    return Messages;
}
} // namespace

class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(translations); }
    void mainWindowDialogsAndBoxesSpeakTheLanguage_data();
    void mainWindowDialogsAndBoxesSpeakTheLanguage();
    void everyShippedTextIsTranslatedWithItsPlaceholders_data();
    void everyShippedTextIsTranslatedWithItsPlaceholders();
    void systemLocaleChoosesTheLanguage_data();
    void systemLocaleChoosesTheLanguage();
    void qtOwnButtonsAndDialogsSpeakTheLanguage_data();
    void qtOwnButtonsAndDialogsSpeakTheLanguage();
    void probeInstalledLanguage();
    void helpNamesEveryCommandAndOption_data();
    void helpNamesEveryCommandAndOption();
};

void TestTranslation::mainWindowDialogsAndBoxesSpeakTheLanguage_data() {
    QTest::addColumn<QString>("Language");
    QTest::addColumn<QStringList>("Menus");
    QTest::addColumn<QString>("CaptionPart");
    QTest::addColumn<QString>("DialogCaption");
    QTest::addColumn<QString>("LevelBox");
    QTest::addColumn<QString>("LevelBoxCaption");
    QTest::addColumn<QString>("ProgressCaption");
    QTest::addColumn<QString>("PractiseBox");
    QTest::addColumn<QString>("JournalRefusal");
    QTest::newRow("de") << "de" << QStringList{"&Datei", "&Optionen", "&Ansicht", "&Hilfe"}
                        << "Tandrel \u2013 Bilderquiz"
                        << "Umgebungsoptionen"
                        << "Runde 1\r\nPunkte 0"
                        << "Spiel läuft"
                        << "&Fortschritt"
                        << "&Gezielt üben, was ich falsch mache"
                        << "Das Lerntagebuch kann nicht in ";
    QTest::newRow("fr") << "fr" << QStringList{"&Fichier", "&Options", "Affic&hage", "&Aide"}
                        << "Tandrel \u2013 quiz en images"
                        << "Options d’environnement"
                        << "Niveau 1\r\nScore 0"
                        << "Partie en cours"
                        << "&Progression"
                        << "&S’exercer sur mes erreurs"
                        << "Le journal d’apprentissage ne peut pas être tenu dans ";
}

void TestTranslation::mainWindowDialogsAndBoxesSpeakTheLanguage() {
    QFETCH(QString, Language);
    QFETCH(QStringList, Menus);
    QFETCH(QString, CaptionPart);
    QFETCH(QString, DialogCaption);
    QFETCH(QString, LevelBox);
    QFETCH(QString, LevelBoxCaption);
    QFETCH(QString, ProgressCaption);
    QFETCH(QString, PractiseBox);
    QFETCH(QString, JournalRefusal);

    QTranslator Translator;
    QVERIFY(Translator.load(QStringLiteral("tandrel_") + Language, BuiltTranslations()));
    QVERIFY(QCoreApplication::installTranslator(&Translator));
    {
        TGameFolder Folder;
        TBoxRecorder Boxes;
        QVERIFY(Folder.MakeCollection("Birds", 40));
        CreateController();
        CreateForms();
        MainForm->resize(1000, 700);
        MainForm->show();

        QStringList Shown;
        for (QAction* Menu : MainForm->menuBar()->actions())
            Shown.append(Menu->text());
        QCOMPARE(Shown, Menus);
        // A mnemonic that two entries of one menu share opens neither with one key.
        for (QAction* Menu : MainForm->menuBar()->actions()) {
            QSet<QChar> Letters;
            for (QAction* Item : Menu->menu()->actions()) {
                if (Item->isSeparator())
                    continue;
                const QChar Letter = Mnemonic(Item->text());
                QVERIFY2(!Letter.isNull(), qPrintable(Item->text()));
                QVERIFY2(!Letters.contains(Letter), qPrintable(Item->text()));
                Letters.insert(Letter);
            }
        }
        QVERIFY2(MainForm->windowTitle().startsWith(CaptionPart),
                 qPrintable(MainForm->windowTitle()));
        // The learning texts came in English: scripts/update-translations did
        // not read the journal and progress folders, the rest was unfinished.
        auto* ProgressItem = MainForm->findChild<QAction*>(QStringLiteral("ProgressItem"));
        QVERIFY(ProgressItem);
        QCOMPARE(ProgressItem->text(), ProgressCaption);

        TTorvikColorForm Environment;
        QCOMPARE(Environment.windowTitle(), DialogCaption);
        auto* Practise = Environment.findChild<QCheckBox*>(QStringLiteral("PractiseCheckBox"));
        QVERIFY(Practise);
        QCOMPARE(Practise->text(), PractiseBox);

        // One letter for two controls of a dialog reaches only the first of them.
        TUserForm Users;
        TProgressForm Progress;
        TMissesForm Misses({});
        for (const QWidget* Dialog :
             std::initializer_list<const QWidget*>{&Environment, &Users, &Progress, &Misses})
            QVERIFY2(MnemonicClash(*Dialog).isEmpty(),
                     qPrintable(Dialog->objectName() + ": " + MnemonicClash(*Dialog)));

        {
            QTemporaryDir Scratch;
            QStringList Told;
            TJournalService Refusing(Scratch.filePath(QStringLiteral("gone/journal.db")));
            Refusing.Tell = [&Told](const QString& Text) { Told.append(Text); };
            Refusing.Post([](TJournal&) {});
            Refusing.Flush();
            QCOMPARE(Told.size(), 1);
            QVERIFY2(Told[0].startsWith(JournalRefusal), qPrintable(Told[0]));
        }

        MainForm->NewgameItemClick();
        QCOMPARE(Boxes.Texts(), QStringList{LevelBox});
        QCOMPARE(Boxes.Boxes.last().Caption, LevelBoxCaption);

        DestroyForms();
        FreeCurrentGame();
        FreeController();
    }
    QCoreApplication::removeTranslator(&Translator);
}

void TestTranslation::everyShippedTextIsTranslatedWithItsPlaceholders_data() {
    QTest::addColumn<QString>("FileName");
    const QDir Folder(SourceTranslations());
    const QStringList Files = Folder.entryList({QStringLiteral("tandrel_*.ts")}, QDir::Files);
    QVERIFY(Files.contains("tandrel_de.ts") && Files.contains("tandrel_fr.ts"));
    for (const QString& File : Files)
        QTest::newRow(qPrintable(File)) << Folder.filePath(File);
}

void TestTranslation::everyShippedTextIsTranslatedWithItsPlaceholders() {
    QFETCH(QString, FileName);
    const QList<TMessage> Messages = ReadTsFile(FileName);
    QVERIFY(!Messages.isEmpty());
    for (const TMessage& Message : Messages) {
        const QString Where = Message.Context + QStringLiteral(": ") + Message.Source;
        // An unfinished text shows in English in the middle of a German window.
        QVERIFY2(Message.Type.isEmpty(), qPrintable(Where));
        QVERIFY2(!Message.Translation.isEmpty(), qPrintable(Where));
        // A lost %2 shows the player a bare "%2", or a path in the wrong place.
        QCOMPARE(Placeholders(Message.Translation), Placeholders(Message.Source));
        QCOMPARE(Message.Translation.count(QStringLiteral("\r\n")),
                 Message.Source.count(QStringLiteral("\r\n")));
        QCOMPARE(Mnemonic(Message.Translation).isNull(), Mnemonic(Message.Source).isNull());
    }
}

void TestTranslation::systemLocaleChoosesTheLanguage_data() {
    QTest::addColumn<QString>("Lang");
    QTest::addColumn<QString>("Language");
    QTest::addColumn<QString>("FileMenu");
    // The collection's caption of its one picture: index.txt says
    // "Blackbird", index.de.txt, index.fr.txt and index.es.txt the same in
    // their languages.
    QTest::addColumn<QString>("Caption");
    QTest::newRow("C") << "C"
                       << ""
                       << "&File"
                       << "Blackbird";
    QTest::newRow("English") << "en_GB.UTF-8"
                             << "en"
                             << "&File"
                             << "Blackbird";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "de"
                            << "&Datei"
                            << "Amsel";
    QTest::newRow("French") << "fr_FR.UTF-8"
                            << "fr"
                            << "&Fichier"
                            << "Merle noir";
    // Taken with its region ("de_AT"), the language found no captions of its
    // own; a language the game does not speak must give English throughout,
    // not English menus over Spanish captions.
    QTest::newRow("German of Austria") << "de_AT.UTF-8"
                                       << "de"
                                       << "&Datei"
                                       << "Amsel";
    QTest::newRow("French of Canada") << "fr_CA.UTF-8"
                                      << "fr"
                                      << "&Fichier"
                                      << "Merle noir";
    QTest::newRow("Spanish, which the game does not speak") << "es_ES.UTF-8"
                                                            << "en"
                                                            << "&File"
                                                            << "Blackbird";
}

namespace {
// A run of probeInstalledLanguage under Lang: the system locale is read once
// a run, so each locale gets a run of its own.
struct TProbe {
    bool Finished = false;
    int ExitCode = -1;
    QString Output;
};

TProbe ProbeUnderLocale(const QString& Lang) {
    QProcess Child;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        Environment.remove(QString::fromLatin1(Name));
    Environment.insert("LANG", Lang);
    Environment.insert("TANDREL_TRANSLATION_PROBE", "1");
    Child.setProcessEnvironment(Environment);
    Child.start(QCoreApplication::applicationFilePath(), {"probeInstalledLanguage"});
    TProbe Probe;
    Probe.Finished = Child.waitForFinished(60000);
    Probe.ExitCode = Child.exitCode();
    Probe.Output = QString::fromUtf8(Child.readAllStandardOutput());
    return Probe;
}
} // namespace

void TestTranslation::systemLocaleChoosesTheLanguage() {
    QFETCH(QString, Lang);
    QFETCH(QString, Language);
    QFETCH(QString, FileMenu);
    QFETCH(QString, Caption);
    const TProbe Probe = ProbeUnderLocale(Lang);
    QVERIFY(Probe.Finished);
    const QString& Output = Probe.Output;
    QCOMPARE(Probe.ExitCode, 0);
    QVERIFY2(Output.contains(QStringLiteral("language=[%1]").arg(Language)), qPrintable(Output));
    QVERIFY2(Output.contains(QStringLiteral("file=[%1]").arg(FileMenu)), qPrintable(Output));
    QVERIFY2(Output.contains(QStringLiteral("caption=[%1]").arg(Caption)), qPrintable(Output));
}

void TestTranslation::qtOwnButtonsAndDialogsSpeakTheLanguage_data() {
    QTest::addColumn<QString>("Lang");
    QTest::addColumn<QString>("Language");
    QTest::addColumn<QString>("Cancel");
    QTest::addColumn<QString>("ColorDialog");
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "de"
                            << "Abbrechen"
                            << "Farbauswahl";
    QTest::newRow("French") << "fr_FR.UTF-8"
                            << "fr"
                            << "Annuler"
                            << "Sélectionner une couleur";
}

// The Cancel of the abort and exit questions and the whole colour dialog
// stayed English in a German or French game where Qt's own catalogue was
// not installed beside the game.
void TestTranslation::qtOwnButtonsAndDialogsSpeakTheLanguage() {
    QFETCH(QString, Lang);
    QFETCH(QString, Language);
    QFETCH(QString, Cancel);
    QFETCH(QString, ColorDialog);
    const QString Catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                              QStringLiteral("/qtbase_%1.qm").arg(Language);
    if (!QFileInfo::exists(Catalogue))
        QSKIP(qPrintable(Catalogue + " is missing: Qt's own translations (Debian package "
                                     "qt6-translations-l10n, which scripts/deps.sh installs) "
                                     "are not on this machine"));
    const TProbe Probe = ProbeUnderLocale(Lang);
    QVERIFY(Probe.Finished);
    const QString& Output = Probe.Output;
    QCOMPARE(Probe.ExitCode, 0);
    QVERIFY2(Output.contains(QStringLiteral("cancel=[%1]").arg(Cancel)), qPrintable(Output));
    QVERIFY2(Output.contains(QStringLiteral("colour dialog=[%1]").arg(ColorDialog)),
             qPrintable(Output));
}

void TestTranslation::probeInstalledLanguage() {
    if (qEnvironmentVariableIsEmpty("TANDREL_TRANSLATION_PROBE"))
        QSKIP("runs as the child of systemLocaleChoosesTheLanguage, under its locale");
    TGameFolder Folder;
    QVERIFY(Folder.MakeCollection(QStringLiteral("Birds"), 1));
    for (const auto& [File, Caption] :
         {std::pair{"index.txt", "Blackbird"}, std::pair{"index.de.txt", "Amsel"},
          std::pair{"index.fr.txt", "Merle noir"}, std::pair{"index.es.txt", "Mirlo"}})
        Folder.WriteBytes(QStringLiteral("Birds/") + QString::fromLatin1(File),
                          QByteArray("p01.bmp=") + Caption + "\r\n");
    InstallTranslation(*QCoreApplication::instance());
    CreateController();
    QString Shown;
    {
        TListBrowsePanel Panel;
        Panel.resize(900, 700);
        Panel.ShowPanel();
        Shown = Panel.Grid()->GetCaption(0);
        Panel.HidePanel();
    }
    FreeController();
    QTextStream Out(stdout);
    TGameMessageBox Question;
    Question.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    const QColorDialog Colours;
    Out << "language=[" << InterfaceLanguage() << "]\n"
        << "file=[" << QCoreApplication::translate("TMainForm", "&File") << "]\n"
        << "caption=[" << Shown << "]\n"
        << "cancel=[" << Question.button(QMessageBox::Cancel)->text() << "]\n"
        << "colour dialog=[" << Colours.windowTitle() << "]\n";
    Out.flush();
}

void TestTranslation::helpNamesEveryCommandAndOption_data() {
    QTest::addColumn<QString>("Language");
    QTest::addColumn<QString>("HelpFile");
    QTest::newRow("en") << "en"
                        << "Tandrel.html";
    QTest::newRow("de") << "de"
                        << "Tandrel.de.html";
    QTest::newRow("fr") << "fr"
                        << "Tandrel.fr.html";
}

// The help was English only and silent on what came since (Progress,
// Forget History, the learning options, "Marks as well as colours"), and it
// called Download Images "Download Maps". Each name the menus and dialogs
// show in a language must be found in that language's help, as shown.
void TestTranslation::helpNamesEveryCommandAndOption() {
    QFETCH(QString, Language);
    QFETCH(QString, HelpFile);
    const QString GameFolder = qEnvironmentVariable("TANDREL_SOURCE_DIR") + "/content/game/";
    const QString Html = HelpFilesFor(GameFolder, Language).Html;
    QCOMPARE(QFileInfo(Html).fileName(), HelpFile);
    const QString Help = HelpText(Html);
    QVERIFY2(!Help.isEmpty(), qPrintable(Html));

    QTranslator Translator;
    if (Language != QLatin1String("en")) {
        QVERIFY(Translator.load(QStringLiteral("tandrel_") + Language, BuiltTranslations()));
        QVERIFY(QCoreApplication::installTranslator(&Translator));
    }
    QStringList Missing;
    {
        TGameFolder Folder;
        TBoxRecorder Boxes;
        CreateController();
        CreateForms();
        QStringList Names;
        for (QAction* Menu : MainForm->menuBar()->actions()) {
            Names.append(Menu->text());
            for (QAction* Item : Menu->menu()->actions())
                if (!Item->isSeparator())
                    Names.append(Item->text());
        }
        TTorvikColorForm Environment;
        TVeskDifficultyForm Speed;
        TUserForm Users;
        TMissesForm Misses({});
        TProgressForm Progress;
        for (const QWidget* Dialog : std::initializer_list<const QWidget*>{
                 &Environment, &Speed, &Users, &Misses, &Progress})
            Names += NamedControls(*Dialog);
        // A text new since the translations were last updated shows in
        // English until its translation comes; the help names it as it will
        // be, and the test of the shipped texts holds it to a translation.
        QSet<QString> Sources;
        if (Language != QLatin1String("en"))
            for (const TMessage& Message :
                 ReadTsFile(SourceTranslations() + QStringLiteral("/tandrel_%1.ts").arg(Language)))
                Sources.insert(Message.Source);
        for (const QString& Shown : Names) {
            const QString Name = NameInHelp(Shown);
            if (Name.isEmpty() || Help.contains(Name) || Missing.contains(Name))
                continue;
            if (!Sources.isEmpty() && !Sources.contains(Shown))
                qWarning() << Shown << "waits for its translation";
            else
                Missing.append(Name);
        }
        DestroyForms();
        FreeController();
    }
    QCoreApplication::removeTranslator(&Translator);
    QVERIFY2(Missing.isEmpty(), qPrintable(HelpFile + " does not name: " + Missing.join(" | ")));
}

QTEST_MAIN(TestTranslation)
#include "test_translation.moc"
