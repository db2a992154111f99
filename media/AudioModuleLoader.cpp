// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/AudioModuleLoader.h"

#include "core/PlainFile.h"
#include "media/AudioModule.h"

#include <dlfcn.h>
#include <future>
#include <QCoreApplication>
#include <QFile>
#include <QtDebug>
#include <unistd.h>

namespace {
// Touched from the interface thread only; the worker sees just the file name
// it was handed.
struct TLoaderState {
    QString File;
    std::shared_future<TAudioModule*> Module;
};

TLoaderState& State() {
    static TLoaderState Loader;
    return Loader;
}

QString DefaultModuleFile() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QString::fromLatin1(AudioModuleFileName);
}

// Never closed: sound objects of the module live until the application goes.
TAudioModule* OpenModule(const QString& File) {
    // Loaded through a handle on the plain file that was checked: dlopen of a
    // named pipe waits for ever, and it waits holding the loader's lock,
    // which every later opening of a library (a Qt plugin the interface
    // needs) then waits for too.
    const int Handle = OpenPlainFileHandle(QFile::encodeName(File), TLinks::Follow);
    if (Handle < 0) {
        qWarning("No music or sound effects: %s is missing or no plain file", qPrintable(File));
        return nullptr;
    }
    const QByteArray Checked = "/proc/self/fd/" + QByteArray::number(Handle);
    void* Library = dlopen(Checked.constData(), RTLD_NOW | RTLD_LOCAL);
    ::close(Handle);
    if (!Library) {
        qWarning("No music or sound effects: %s", dlerror());
        return nullptr;
    }
    const auto Entry = reinterpret_cast<TAudioModuleEntry>(dlsym(Library, AudioModuleEntryName));
    if (!Entry) {
        qWarning("No music or sound effects: %s is not the game's audio module", qPrintable(File));
        return nullptr;
    }
    return Entry();
}

void StartOpening(std::launch How) {
    TLoaderState& Loader = State();
    if (Loader.Module.valid())
        return;
    const QString File = Loader.File.isEmpty() ? DefaultModuleFile() : Loader.File;
    Loader.Module = std::async(How, OpenModule, File).share();
}
} // namespace

TAudioModule* AudioModule() {
    StartOpening(std::launch::deferred);
    return State().Module.get();
}

void PreloadAudioModule() {
    StartOpening(std::launch::async);
}

void SetAudioModuleFile(const QString& FileName) {
    TLoaderState& Loader = State();
    Loader.File = FileName;
    // A module that could not be opened may be found at its new place; one
    // that is open stays the one in use.
    if (Loader.Module.valid() &&
        (Loader.Module.wait_for(std::chrono::seconds(0)) == std::future_status::deferred ||
         !Loader.Module.get()))
        Loader.Module = {};
}
