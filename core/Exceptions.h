// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <QByteArray>
#include <QString>

// Root of every error the game raises on purpose. Whatever nobody catches is
// shown to the player by HandleException and the program goes on.
class Exception : public std::exception {
public:
    explicit Exception(const QString& Message);

    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A registry read or write that the store refused.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// A read that waited out its time for another program holding the settings
// file locked: nothing could be read.
class ERegistryBusy : public ERegistryException {
public:
    using ERegistryException::ERegistryException;
};

// The music device: missing file, no synthesizer, no audio output.
class EMCIDeviceError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a string list.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// Shows the message of an error nobody caught in a message box; the program
// goes on. Qt must never see an exception, so every slot, event override and
// timer handler ends in one of these.
void HandleException(const std::exception& E);
void HandleUnknownException();

// Runs Action and hands whatever it throws to HandleException.
template <typename F> void Guarded(F&& Action) {
    try {
        Action();
    } catch (const std::exception& E) {
        HandleException(E);
    } catch (...) {
        HandleUnknownException();
    }
}
