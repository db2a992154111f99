// SPDX-License-Identifier: GPL-3.0-or-later
// Names that look like markup: a collection folder, captions, descriptions
// and a player named with HTML tags. Qt reads a label or a tool tip as rich
// text when it looks like markup, so such a name could load "/dev/zero" as a
// picture, block on a pipe or draw a heading. Every window that shows them
// is walked, widget by widget, for any place that would read them so.

#include "app/Forms.h"
#include "app/uOrbantMainForm.h"
#include "browse/ListBrowsePanel.h"
#include "browse/PictureLoader.h"
#include "browse/SimpleBrowseDCTreeView.h"
#include "browse/uImagePanel.h"
#include "core/Random.h"
#include "dialogs/uMissesForm.h"
#include "dialogs/uTorvikColorForm.h"
#include "dialogs/uUserForm.h"
#include "game/uGame.h"
#include "journal/JournalService.h"
#include "quiz/OvalButtonsPanel.h"
#include "quiz/QuizBrowsePanel.h"
#include "scores/uScoreForm.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>
#include <QWindow>

namespace {
// A folder name cannot hold "/", so its heading is left open: Qt draws the
// rest of a label that takes it as rich text huge all the same.
const QString HostileFolder = QStringLiteral("<h1>Big Birds");
const QString HostilePlayer = QStringLiteral("<b>Anna</b> & Co [*]");
const QString HostileScorer = QStringLiteral("<img src=x>Bob");
constexpr int Pictures = 40;

// What each picture of the collection is called: tags, an ampersand, and a
// caption long enough to be cut under its picture (which then tells the
// whole of it in a tip).
QString HostileCaption(int Picture) {
    switch (Picture % 3) {
    case 0:
        return QStringLiteral("<img src=x>Lion %1").arg(Picture);
    case 1:
        return QStringLiteral("<h1>Big</h1> Bird %1").arg(Picture);
    default:
        return QStringLiteral("Fish & Chips from the harbour at the far end of town %1")
            .arg(Picture);
    }
}

// Markup that must never reach a place that reads markup.
const QStringList Tags = {QStringLiteral("<img"), QStringLiteral("<h1"), QStringLiteral("<b>")};
// Words only the hostile names hold.
const QStringList OutsideWords = {QStringLiteral("Lion"), QStringLiteral("Bird"),
                                  QStringLiteral("Fish"), QStringLiteral("Anna"),
                                  QStringLiteral("Bob")};

bool CarriesTag(const QString& Text) {
    for (const QString& Tag : Tags)
        if (Text.contains(Tag, Qt::CaseInsensitive))
            return true;
    return false;
}

bool CarriesOutsideWord(const QString& Text) {
    for (const QString& Word : OutsideWords)
        if (Text.contains(Word))
            return true;
    return false;
}

QString Where(const QWidget* Widget) {
    QStringList Path;
    for (const QObject* O = Widget; O; O = O->parent())
        Path.prepend(O->objectName().isEmpty() ? QString::fromLatin1(O->metaObject()->className())
                                               : O->objectName());
    return Path.join(QLatin1Char('/'));
}

// A tip as the player would read it: Qt guesses from the text whether it is
// markup.
QString TipAsShown(const QString& Tip) {
    if (!Qt::mightBeRichText(Tip))
        return Tip;
    QTextDocument Document;
    Document.setHtml(Tip);
    return Document.toPlainText();
}

void CheckTip(const QString& Place, const QString& Tip, QStringList& Faults) {
    if (Tip.isEmpty())
        return;
    if (Qt::mightBeRichText(Tip) && CarriesTag(Tip))
        Faults.append(Place + QStringLiteral(": tip read as markup: ") + Tip);
    const QString Shown = TipAsShown(Tip);
    if (Shown.contains(QStringLiteral("&amp;")) || Shown.contains(QStringLiteral("&lt;")))
        Faults.append(Place + QStringLiteral(": tip shows its escapes: ") + Shown);
}

void CheckItemTips(const QString& Place, const QAbstractItemModel* Model, const QModelIndex& Parent,
                   QStringList& Faults) {
    for (int Row = 0; Row < Model->rowCount(Parent); ++Row)
        for (int Column = 0; Column < Model->columnCount(Parent); ++Column) {
            const QModelIndex Index = Model->index(Row, Column, Parent);
            CheckTip(QStringLiteral("%1 row %2").arg(Place).arg(Row),
                     Model->data(Index, Qt::ToolTipRole).toString(), Faults);
            if (Column == 0)
                CheckItemTips(Place, Model, Index, Faults);
        }
}

// Every widget of every window: what in it would read an outside name as
// anything but the name.
QStringList MarkupFaults() {
    QStringList Faults;
    const QString Outside[] = {HostileFolder, HostilePlayer, HostileScorer};
    for (QWidget* Widget : QApplication::allWidgets()) {
        const QString Place = Where(Widget);
        if (const auto* Label = qobject_cast<QLabel*>(Widget)) {
            const bool Rich =
                Label->textFormat() == Qt::RichText ||
                (Label->textFormat() == Qt::AutoText && Qt::mightBeRichText(Label->text()));
            if (Rich && CarriesTag(Label->text()))
                Faults.append(Place + QStringLiteral(": label read as markup: ") + Label->text());
        }
        CheckTip(Place, Widget->toolTip(), Faults);
        for (const QAction* Action : Widget->actions())
            CheckTip(Place + QStringLiteral(" action ") + Action->objectName(), Action->toolTip(),
                     Faults);
        if (const auto* View = qobject_cast<QAbstractItemView*>(Widget); View && View->model())
            CheckItemTips(Place, View->model(), QModelIndex(), Faults);
        // A "&" in a name must not give its button a key.
        if (const auto* Button = qobject_cast<QAbstractButton*>(Widget);
            Button && CarriesOutsideWord(Button->text()) && !Button->shortcut().isEmpty())
            Faults.append(Place + QStringLiteral(": a name gives its button the key ") +
                          Button->shortcut().toString());
        // A title bar drops "[*]" unless it is doubled.
        if (Widget->isWindow() && Widget->windowHandle())
            for (const QString& Name : Outside)
                if (Widget->windowTitle().contains(Name) &&
                    !Widget->windowHandle()->title().contains(Name))
                    Faults.append(Place + QStringLiteral(": title shows ") +
                                  Widget->windowHandle()->title());
    }
    return Faults;
}

// What is found at a moment of the game, each fault told once: with the
// moment it was first seen.
class TFaultLog {
public:
    void Walk(const QString& Moment) {
        for (const QString& Fault : MarkupFaults())
            if (!FSeen.contains(Fault)) {
                FSeen.insert(Fault);
                Faults.append(Moment + QStringLiteral(": ") + Fault);
            }
    }
    QStringList Faults;

private:
    QSet<QString> FSeen;
};
} // namespace

class TestNameFaults : public QObject {
    Q_OBJECT

private slots:
    void namesLikeMarkupShowAsWrittenInEveryWindow();
};

void TestNameFaults::namesLikeMarkupShowAsWrittenInEveryWindow() {
    // Without it the status bar's tip of the player and the misses window's
    // tips read the names as HTML (an <img> of a pipe hung the game), a
    // caption's "&" showed as "&amp;" in the grid's tip, an answer button
    // took Alt+Space from "Fish & Chips", and the title bar dropped "[*]".
    TGameFolder Folder;
    TBoxRecorder Boxes;
    SetRandomSeed(7);
    const auto Clean = qScopeGuard([] {
        DestroyForms();
        CloseJournal();
        FreeCurrentGame();
        FreeController();
        ClearRandomSeed();
    });
    QVERIFY(Folder.MakeCollection(HostileFolder, Pictures));
    QByteArray Index;
    QByteArray Descriptions;
    for (int I = 1; I <= Pictures; ++I) {
        Index += QStringLiteral("p%1.bmp=%2\r\n")
                     .arg(I, 2, 10, QLatin1Char('0'))
                     .arg(HostileCaption(I))
                     .toUtf8();
        Descriptions += QStringLiteral("%1=<img src=x><h1>Told</h1> of %2\r\n")
                            .arg(HostileCaption(I))
                            .arg(I)
                            .toUtf8();
    }
    Folder.WriteBytes(HostileFolder + QStringLiteral("/index.txt"), Index);
    Folder.WriteBytes(HostileFolder + QStringLiteral("/desc.txt"), Descriptions);
    Folder.WriteBytes(QStringLiteral("score.dat"),
                      (HostileScorer + QStringLiteral("=3\r\n")).toUtf8());

    CreateController();
    Controller->ShowMissesAfterGame = true;
    CreateForms();
    Controller->SelectUser(HostilePlayer);
    emit UserForm->accepted();
    MainForm->resize(1000, 700);
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    TFaultLog Log;

    // Browse mode: the tree, the grid with its captions, the list with the
    // descriptions, a picture's name in the status bar.
    TImagePanel* Browsed = MainForm->BrowsePanel()->Grid();
    QCOMPARE(Browsed->ImageCount(), Pictures);
    Browsed->ImageClick(Browsed->Image(1));
    QVERIFY(MainForm->StatusPanelText(1).contains(QStringLiteral("Bird")));
    // The names are there, as written.
    QCOMPARE(MainForm->BrowsePanel()->Tree()->FirstNode()->text(0),
             HostileFolder + QLatin1Char('/'));
    QVERIFY(MainForm->windowHandle()->title().endsWith(HostilePlayer));
    QVERIFY(MainForm->findChild<QLabel*>(QStringLiteral("PlayerPanel"))
                ->text()
                .contains(QStringLiteral("<b>Anna</b>")));
    Log.Walk(QStringLiteral("browse mode"));

    // A level with some right and some wrong answers, the right ones shown.
    bool MissesShown = false;
    MainForm->AskToPlayMisses = [&](const QList<TJournalAnswer>& Misses) {
        TMissesForm Form(Misses, MainForm);
        Form.show();
        MissesShown = Form.List->count() > 0;
        Log.Walk(QStringLiteral("misses"));
        return false;
    };
    MainForm->NewgameItemClick();
    MainForm->StartLevelTimerTimer();
    TQuizBrowsePanel* Quiz = MainForm->QuizPanel();
    TImagePanel* Grid = Quiz->Grid();
    for (int Round = 0; Round < 3; ++Round) {
        const QString Asked = Quiz->Answers()->GetSelectedValue();
        QVERIFY(!Asked.isEmpty());
        for (int Cell = 1; Cell <= Grid->NImages(); ++Cell)
            if (const QString Caption = Grid->GetCaption(Grid->CellToIndex(Cell));
                !Caption.isEmpty() && Caption != Asked) {
                Grid->ImageClick(Grid->Image(Cell));
                break;
            }
        for (int Cell = 1; Cell <= Grid->NImages(); ++Cell)
            if (Grid->GetCaption(Grid->CellToIndex(Cell)) == Asked) {
                Grid->ImageClick(Grid->Image(Cell));
                break;
            }
    }
    Log.Walk(QStringLiteral("level"));

    // Time out, the game over, the misses.
    while (CurrentGame && Quiz->TimeLeft() > 0)
        Quiz->CountdownTimerTimer();
    Quiz->GameOverTimerTimer();
    QCoreApplication::processEvents();
    QVERIFY(MissesShown);

    ScoreForm->show();
    const auto* Scores = ScoreForm->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QVERIFY(Scores);
    QCOMPARE(Scores->findItems(HostilePlayer, Qt::MatchExactly).size(), 1);
    QCOMPARE(Scores->findItems(HostileScorer, Qt::MatchExactly).size(), 1);
    Log.Walk(QStringLiteral("high scores"));
    ScoreForm->close();

    UserForm->show();
    QVERIFY(UserForm->ComboBox1->findText(HostilePlayer) >= 0);
    Log.Walk(QStringLiteral("players"));
    UserForm->close();

    // The environment dialog's sample answer button carries the player's name.
    TorvikColorForm->show();
    Log.Walk(QStringLiteral("environment"));
    TorvikColorForm->close();

    // One line each: the test's own message would cut a long list short.
    for (const QString& Fault : Log.Faults)
        qWarning().noquote() << Fault;
    QVERIFY2(Log.Faults.isEmpty(), "names were read as markup: see the warnings above");
}

QTEST_MAIN(TestNameFaults)
#include "test_namefaults.moc"
