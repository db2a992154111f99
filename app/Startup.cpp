// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/Forms.h"
#include "app/OwnFolderNotice.h"
#include "app/Translation.h"
#include "app/uOrbantMainForm.h"
#include "core/Exceptions.h"
#include "core/MessageBox.h"
#include "core/Registry.h"
#include "journal/JournalService.h"
#include "media/AudioModuleLoader.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "widgets/QtMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QScreen>
#include <QTimer>

namespace {
// Opens the audio module in the background once the window has first been
// painted: loading its libraries earlier would hold up the window, and a
// worker loading them while the window paints would make the painting wait
// for the loader's lock whenever it needs a plugin of its own.
class TAudioAfterFirstPaint : public QObject {
public:
    // The window itself may never be painted (its central widget covers it),
    // so any of its widgets' first painting counts.
    explicit TAudioAfterFirstPaint(QWidget* Window) : QObject(Window), FWindow(Window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && Watched->isWidgetType() &&
            static_cast<QWidget*>(Watched)->window() == FWindow) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    PreloadAudioModule();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* FWindow;
};
} // namespace

int RunTandrel(QApplication& Application) {
    // Every window and box of the run carries the game's icon, also a box
    // shown before the main window exists (whose resources are this library's).
    Q_INIT_RESOURCE(tandrel);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tandrel-48.png")));
    InstallQtMessageBoxes();
    InstallTranslation(Application);
    // The registry path takes the title the program has while it loads, not
    // the display title set below.
    CreateSettingsReg();
    const QString Aside = TRegistry::SetAsideIfDamaged(TKelmReg::DatabaseFile());
    if (!Aside.isEmpty())
        MessageBox(QCoreApplication::translate(
                       "Startup", "The settings file was damaged and has been set aside as %1. "
                                  "The game starts with default settings.")
                       .arg(Aside),
                   QString::fromLatin1(ApplicationTitle), MB_OK);
    try {
        CreateController();
    } catch (const std::exception& E) {
        HandleException(E);
        return 1;
    }
    // Only the name: a display name would be appended by the window system to
    // every caption ("... — Tandrel"), which already say what they are.
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));

    CreateForms();
    MainForm->SetDownloadAddress(QString::fromLatin1(DownloadAddress));
    // Without a window manager (a kiosk, a bare X server) "maximised" means
    // nothing; start at the full available screen then too.
    if (QScreen* Screen = MainForm->screen())
        MainForm->setGeometry(Screen->availableGeometry());
    new TAudioAfterFirstPaint(MainForm);
    MainForm->showMaximized();
    // A player of a game installed for everyone learns where their own
    // pictures go, over the window, once it is there.
    QTimer::singleShot(0, MainForm, [] { Guarded([] { TellWhereOwnCollectionsGo(); }); });
    const int Result = Application.exec();
    // However the run ended, it ends here, while the application still
    // stands: nothing of the game may be left for the program's exit.
    MainForm->EndRun();
    DestroyForms();
    FreeController();
    // The last answers and the game's end reach the disk before the exit.
    CloseJournal();
    return Result;
}
