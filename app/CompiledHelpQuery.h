// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QProcess;
class QTimer;

// Asks the desktop, without waiting for it, whether a program is registered
// for compiled help files. Answers once; a desktop that cannot be asked, or
// takes longer than two seconds, counts as having none.
class TCompiledHelpQuery : public QObject {
    Q_OBJECT

public:
    explicit TCompiledHelpQuery(QObject* Parent = nullptr);
    ~TCompiledHelpQuery() override;

    void Start();

signals:
    void Answered(bool CanOpenCompiledHelp);

private:
    void Answer(bool CanOpenCompiledHelp);

    QProcess* FQuery = nullptr;
    QTimer* FTimeout = nullptr;
    bool FAnswered = false;
};
