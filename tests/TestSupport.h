// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared fixtures: a temporary game folder, a fresh settings store in it,
// and a message-box responder that records every box.

#include "core/ExeFolder.h"
#include "core/MessageBox.h"
#include "core/PlayerNotice.h"
#include "settings/KelmReg.h"

#include <functional>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

// Sets an environment variable (unsets it for a null Value) for the life of
// the object, then puts back what was there.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* Name, const QByteArray& Value)
        : FName(Name), FHad(qEnvironmentVariableIsSet(Name)), FOld(qgetenv(Name)) {
        if (Value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    }
    ~TEnvironmentValue() {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TEnvironmentValue(const TEnvironmentValue&) = delete;
    TEnvironmentValue& operator=(const TEnvironmentValue&) = delete;

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

struct TShownBox {
    QString Text;
    QString Caption;
    int Buttons = MB_OK;
};

// Answers every box with Answer (or with the next of Answers while any are
// left) and keeps what was shown.
class TBoxRecorder {
public:
    TBoxRecorder() {
        SetMessageBoxResponder([this](const QString& Text, const QString& Caption, int Buttons) {
            Boxes.append({Text, Caption, Buttons});
            if (OnBox)
                OnBox(Boxes.back());
            if (!Answers.isEmpty())
                return Answers.takeFirst();
            return Answer;
        });
    }
    ~TBoxRecorder() { SetMessageBoxResponder({}); }
    TBoxRecorder(const TBoxRecorder&) = delete;
    TBoxRecorder& operator=(const TBoxRecorder&) = delete;

    QStringList Texts() const {
        QStringList Result;
        for (const TShownBox& Box : Boxes)
            Result.append(Box.Text);
        return Result;
    }

    QList<TShownBox> Boxes;
    QList<int> Answers;
    int Answer = IDOK;
    std::function<void(const TShownBox&)> OnBox;
};

// A temporary game folder made the program's ExeFolder, with the global
// settings store created in it the way start-up does.
class TGameFolder {
public:
    TGameFolder() {
        // A new game folder: what the player was told of the last one is
        // told again.
        ForgetToldTopics();
        SetExeFolder(FDir.path());
        FStore = std::make_unique<TKelmReg>();
        FStore->RootKey = TRootKey::HKeyLocalMachine;
        FStore->SetGroup(QStringLiteral("Software"));
        FStore->SetCompany(QStringLiteral("Orbant"));
        FStore->SetApplication(QStringLiteral("Tandrel"));
        SettingsReg = FStore.get();
    }
    ~TGameFolder() {
        SettingsReg = nullptr;
        SetExeFolder(QString());
    }
    TGameFolder(const TGameFolder&) = delete;
    TGameFolder& operator=(const TGameFolder&) = delete;

    QString Path() const { return ExeFolder(); }
    QString File(const QString& Relative) const { return ExeFolder() + Relative; }

    void WriteBytes(const QString& Relative, const QByteArray& Bytes) const {
        const QString Full = File(Relative);
        QDir().mkpath(QFileInfo(Full).absolutePath());
        QFile Out(Full);
        if (Out.open(QIODevice::WriteOnly))
            Out.write(Bytes);
    }
    QByteArray ReadBytes(const QString& Relative) const {
        QFile In(File(Relative));
        return In.open(QIODevice::ReadOnly) ? In.readAll() : QByteArray();
    }
    bool Exists(const QString& Relative) const { return QFile::exists(File(Relative)); }

    // A collection of small pictures p01.bmp, p02.bmp, ... captioned
    // "<Name> 1", "<Name> 2", ... in its index.txt.
    bool MakeCollection(const QString& Name, int Pictures) const {
        QDir().mkpath(File(Name));
        QByteArray Index;
        for (int I = 1; I <= Pictures; ++I) {
            QImage Picture(8, 8, QImage::Format_RGB32);
            Picture.fill(QColor::fromHsv((I * 37) % 360, 200, 200));
            const QString Picked = QStringLiteral("p%1.bmp").arg(I, 2, 10, QLatin1Char('0'));
            if (!Picture.save(File(Name + QLatin1Char('/') + Picked)))
                return false;
            Index += QStringLiteral("%1=%2 %3\r\n").arg(Picked, Name).arg(I).toUtf8();
        }
        WriteBytes(Name + QStringLiteral("/index.txt"), Index);
        return true;
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TKelmReg> FStore;
};
