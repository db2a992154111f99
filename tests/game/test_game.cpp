// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/uVeskGame.h"

#include <QtTest>

namespace {
// A plain game has no penalty rule of its own.
class TBaseGame : public TGame {
public:
    using TGame::TGame;
    // An empty override: a penalty on this game leaves the score as it was, so these tests see
    // only answer points and time bonus.
    void SubtractPenalty(double) override {}
};
} // namespace

class TestGame : public QObject {
    Q_OBJECT

private slots:
    void roundingIsToEven_data();
    void roundingIsToEven();
    void veskTimeBonus_data();
    void veskTimeBonus();
    void baseTimeBonus_data();
    void baseTimeBonus();
    void workedExampleWithDefaultSettings();
    void answerPointsWithAsManyPicturesAsQuestionsAreThePointsThemselves();
    void wrongAnswersDriveTheScoreBelowZero();
};

// The rows pin RoundScore to rounding half to even: 2.5 and -2.5 go to 2 and -2, 3.5 goes to 4 and
// 0.5 to 0, while -6.56 and 1.44 are not halves and go to the nearest integer.
void TestGame::roundingIsToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("-6.56") << -6.56 << -7;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("1.44") << 1.44 << 1;
}

void TestGame::roundingIsToEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundScore(value), rounded);
}

void TestGame::veskTimeBonus_data() {
    QTest::addColumn<double>("timeLeft");
    QTest::addColumn<double>("bonus");
    // 12 seconds per question; the bonus is a point per ten seconds beyond that.
    QTest::newRow("50 left") << 50.0 << 4.0;
    // Every row fits (timeLeft - 12) / 10 rounded half to even and never below zero: 37 gives 2.5
    // and so 2, 27 gives 1.5 and so 2, 3 gives nothing.
    QTest::newRow("37 left: 2.5 rounds to 2") << 37.0 << 2.0;
    QTest::newRow("47 left: 3.5 rounds to 4") << 47.0 << 4.0;
    QTest::newRow("27 left: 1.5 rounds to 2") << 27.0 << 2.0;
    QTest::newRow("17 left: 0.5 rounds to 0") << 17.0 << 0.0;
    QTest::newRow("12 left") << 12.0 << 0.0;
    QTest::newRow("3 left") << 3.0 << 0.0;
}

void TestGame::veskTimeBonus() {
    QFETCH(double, timeLeft);
    QFETCH(double, bonus);
    TVeskGame Game(8, 12, 16);
    Game.AddTimeBonus(99, timeLeft); // the offset plays no part here
    QCOMPARE(Game.Score(), bonus);
}

void TestGame::baseTimeBonus_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<double>("timeLeft");
    QTest::addColumn<double>("bonus");
    // Here the offset comes off the time left and the rest is rounded half to even: 10.4 - 10
    // gives 0.4 and so 0, 10.6 - 10 gives 0.6 and so 1, and 3 - 10 gives 0.
    QTest::newRow("0.4 over") << 10 << 10.4 << 0.0;
    QTest::newRow("0.6 over") << 10 << 10.6 << 1.0;
    QTest::newRow("below offset") << 10 << 3.0 << 0.0;
    QTest::newRow("2.5 rounds to 2") << 0 << 2.5 << 2.0;
}

void TestGame::baseTimeBonus() {
    QFETCH(int, offset);
    QFETCH(double, timeLeft);
    QFETCH(double, bonus);
    TBaseGame Game(8, 12);
    Game.AddTimeBonus(offset, timeLeft);
    QCOMPARE(Game.Score(), bonus);
}

void TestGame::workedExampleWithDefaultSettings() {
    // 8 questions, 12 s each, a 4 x 4 grid; a browse grid of 40 pictures.
    TVeskGame Game(8, 12, 16);
    // 40 browse pictures over 100, times 2, gives 0.8 points for an answer.
    const double Points = 40 / 100.0 * 2;
    QCOMPARE(Points, 0.8);
    Game.AddAnswerPoints(Points);
    // With 16 pictures for 8 questions the test expects each answer's points scaled by 1.8, so 0.8
    // adds 1.44.
    QCOMPARE(Game.Score(), 1.8 * 0.8);
    Game.AddAnswerPoints(Points);
    // 1.44 + 1.44 - 1.0 = 1.88: the penalty comes straight off the score.
    Game.SubtractPenalty(1.0);
    QVERIFY(qFuzzyCompare(Game.Score(), 1.88));
    // 50 seconds left gives (50 - 12) / 10 = 3.8, rounded to 4, so 1.88 becomes 5.88.
    Game.AddTimeBonus(0, 50);
    QVERIFY(qFuzzyCompare(Game.Score(), 5.88));
}

void TestGame::answerPointsWithAsManyPicturesAsQuestionsAreThePointsThemselves() {
    // With as many pictures as questions (9 and 9) the points go in unscaled; the base game does
    // not scale them either.
    TVeskGame Game(9, 12, 9);
    Game.AddAnswerPoints(0.7);
    QCOMPARE(Game.Score(), 0.7);
    TBaseGame Base(8, 12);
    Base.AddAnswerPoints(0.7);
    QCOMPARE(Base.Score(), 0.7);
}

void TestGame::wrongAnswersDriveTheScoreBelowZero() {
    TVeskGame Game(8, 12, 16);
    // 3.44 / 1.8 is scaled back to 3.44; ten penalties of 1 leave -6.56, which is no half and so
    // rounds to -7.
    Game.AddAnswerPoints(3.44 / 1.8);
    for (int I = 0; I < 10; ++I)
        Game.SubtractPenalty(1.0);
    QVERIFY(qAbs(Game.Score() - -6.56) < 1e-9);
    QCOMPARE(RoundScore(Game.Score()), -7);
}

QTEST_GUILESS_MAIN(TestGame)
#include "test_game.moc"
