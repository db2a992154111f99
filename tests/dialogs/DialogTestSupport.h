// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A temporary game folder with a fresh settings store and the global
// controller made in it, the way start-up leaves them before the dialogs are
// shown; plus reads of what the dialogs stored.

#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

class TControllerFolder : public TGameFolder {
public:
    TControllerFolder() { CreateController(); }
    ~TControllerFolder() { FreeController(); }

    // A value of the current player's key; Default when it was never stored.
    static int StoredInteger(const QString& Section, const QString& Name, int Default = -12345) {
        TKelmRegBatch Batch(*SettingsReg);
        const int Value = SettingsReg->ReadInteger(Section, Name, Default);
        Batch.Close();
        return Value;
    }
    static QString StoredString(const QString& Section, const QString& Name) {
        TKelmRegBatch Batch(*SettingsReg);
        const QString Value = SettingsReg->ReadString(Section, Name, QStringLiteral("<none>"));
        Batch.Close();
        return Value;
    }
    static void Store(const QString& Section, const QString& Name, int Value) {
        TKelmRegBatch Batch(*SettingsReg);
        SettingsReg->WriteInteger(Section, Name, Value);
        Batch.Close();
    }
};

// The player leaves a field (Tab, a click elsewhere) without a window
// manager having to move the focus.
inline void LeaveField(QWidget* Field) {
    QFocusEvent Out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Field, &Out);
}
