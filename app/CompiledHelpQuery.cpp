// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CompiledHelpQuery.h"

#include <QProcess>
#include <QTimer>

// Whichever comes first answers: the two-second timeout, a process error, or the end of xdg-mime.
// A registered program counts only on a normal exit with code 0 and output that is not blank.
TCompiledHelpQuery::TCompiledHelpQuery(QObject* Parent)
    : QObject(Parent), FQuery(new QProcess(this)), FTimeout(new QTimer(this)) {
    FTimeout->setSingleShot(true);
    FTimeout->setInterval(2000);
    connect(FTimeout, &QTimer::timeout, this, [this] { Answer(false); });
    connect(FQuery, &QProcess::errorOccurred, this, [this] { Answer(false); });
    connect(FQuery, &QProcess::finished, this, [this](int ExitCode, QProcess::ExitStatus Status) {
        Answer(Status == QProcess::NormalExit && ExitCode == 0 &&
               !FQuery->readAllStandardOutput().trimmed().isEmpty());
    });
}

// Disconnecting before the kill keeps the dying process from calling Answer; the wait is capped at
// 100 ms.
TCompiledHelpQuery::~TCompiledHelpQuery() {
    // A query still running when the window goes is not waited for.
    FQuery->disconnect(this);
    if (FQuery->state() != QProcess::NotRunning) {
        FQuery->kill();
        FQuery->waitForFinished(100);
    }
}

void TCompiledHelpQuery::Start() {
    FTimeout->start();
    FQuery->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                               QStringLiteral("application/vnd.ms-htmlhelp")});
}

// FAnswered is never reset, so a later timeout, an error or the finish after the kill all return
// here.
void TCompiledHelpQuery::Answer(bool CanOpenCompiledHelp) {
    if (FAnswered)
        return;
    FAnswered = true;
    FTimeout->stop();
    if (FQuery->state() != QProcess::NotRunning)
        FQuery->kill();
    emit Answered(CanOpenCompiledHelp);
}
