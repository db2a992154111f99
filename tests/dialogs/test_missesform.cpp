// SPDX-License-Identifier: GPL-3.0-or-later
// The misses window: what it lists of a game's misses.

#include "dialogs/uMissesForm.h"
#include "TestSupport.h"

#include <QListWidget>
#include <QtTest>

namespace {
TJournalAnswer Miss(const QString& Folder, const QString& Asked, TAnswerOutcome Outcome,
                    const QString& ClickedName = QString()) {
    TJournalAnswer Answer;
    Answer.Collection = Folder;
    Answer.Picture = Asked + QStringLiteral(".bmp");
    Answer.Asked = Asked;
    Answer.Outcome = Outcome;
    if (Outcome == TAnswerOutcome::Wrong) {
        Answer.ClickedCollection = Folder;
        Answer.ClickedPicture = ClickedName.isEmpty() ? QStringLiteral("unnamed.bmp")
                                                      : ClickedName + QStringLiteral(".bmp");
        Answer.ClickedName = ClickedName;
    }
    return Answer;
}
} // namespace

class TestMissesForm : public QObject {
    Q_OBJECT

private slots:
    void eachMissSaysWhatHappened_data();
    void eachMissSaysWhatHappened();
    void aMissMadeAgainIsListedOnce();
};

void TestMissesForm::eachMissSaysWhatHappened_data() {
    QTest::addColumn<int>("Outcome");
    QTest::addColumn<QString>("Clicked");
    QTest::addColumn<QString>("Row");
    QTest::newRow("a wrong click") << int(TAnswerOutcome::Wrong) << "Wren"
                                   << "Robin\nyou clicked: Wren";
    QTest::newRow("a click on a picture without a name")
        << int(TAnswerOutcome::Wrong) << ""
        << "Robin\nyou clicked: a picture without a name";
    // A name left when time ran out was listed as a click on a picture
    // without a name, or not at all.
    QTest::newRow("time ran out") << int(TAnswerOutcome::TimedOut) << ""
                                  << "Robin\ntime ran out";
}

void TestMissesForm::eachMissSaysWhatHappened() {
    QFETCH(int, Outcome);
    QFETCH(QString, Clicked);
    QFETCH(QString, Row);
    TGameFolder Folder;
    TMissesForm Form({Miss(Folder.File("Birds/"), "Robin", TAnswerOutcome(Outcome), Clicked)});
    QCOMPARE(Form.List->count(), 1);
    QCOMPARE(Form.List->item(0)->text(), Row);
    QCOMPARE(Form.List->item(0)->toolTip(), Folder.File("Birds/Robin.bmp"));
}

void TestMissesForm::aMissMadeAgainIsListedOnce() {
    // The same name run out of time in two levels, and the same wrong pair
    // made twice: each shown once, in the order first made, beside a wrong
    // click on the same picture.
    TGameFolder Folder;
    const QString Birds = Folder.File("Birds/");
    TMissesForm Form({Miss(Birds, "Robin", TAnswerOutcome::TimedOut),
                      Miss(Birds, "Robin", TAnswerOutcome::Wrong, "Wren"),
                      Miss(Birds, "Owl", TAnswerOutcome::Wrong, "Wren"),
                      Miss(Birds, "Robin", TAnswerOutcome::TimedOut),
                      Miss(Birds, "Owl", TAnswerOutcome::Wrong, "Wren")});
    QStringList Rows;
    for (int I = 0; I < Form.List->count(); ++I)
        Rows.append(Form.List->item(I)->text());
    QCOMPARE(Rows, (QStringList{"Robin\ntime ran out", "Robin\nyou clicked: Wren",
                                "Owl\nyou clicked: Wren"}));
}

QTEST_MAIN(TestMissesForm)
#include "test_missesform.moc"
