// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OwnFolderNotice.h"

#include "app/ApplicationInfo.h"
#include "browse/SimpleBrowseDCTreeView.h"
#include "core/ExeFolder.h"
#include "core/MessageBox.h"
#include "settings/uVeskController.h"
#include "widgets/Desktop.h"
#include "widgets/QtMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {
// A function-local static, built on first use and kept for the program's life;
// SetOwnFolderNoticeExecutor replaces its value.
TOwnFolderNoticeExecutor& Executor() {
    static TOwnFolderNoticeExecutor Instance;
    return Instance;
}

// %1 is the title, %2 the folder with the platform's separators, and %3 the mark the collection
// tree puts after an own collection's name.
QString NoticeText(const QString& Folder) {
    return QCoreApplication::translate(
               "OwnFolderNotice",
               "%1 is installed for everyone on this computer. Your settings, "
               "high scores and your own collections are kept in your folder:\n\n"
               "%2\n\n"
               "To add a collection of your own, put a folder of pictures there. It "
               "appears in the collection tree as \"Name%3\".")
        .arg(QString::fromLatin1(ApplicationTitle), QDir::toNativeSeparators(Folder),
             TSimpleBrowseDCTreeView::OwnCollectionMark);
}
} // namespace

void SetOwnFolderNoticeExecutor(TOwnFolderNoticeExecutor NewExecutor) {
    Executor() = std::move(NewExecutor);
}

// Nothing is shown without a controller, since it both holds and records whether the player was
// told.
void TellWhereOwnCollectionsGo() {
    if (!UsesOwnUserFolder() || !Controller || Controller->OwnFolderToldOf())
        return;
    // Recorded before it is shown: a game ended while the box is up has
    // told the player all the same.
    Controller->RecordOwnFolderToldOf();
    const QString Folder = UserFolder();
    TGameMessageBox Box;
    Box.setWindowTitle(QCoreApplication::translate("OwnFolderNotice", "Your own pictures"));
    Box.setText(NoticeText(Folder));
    QPushButton* Open = Box.addButton(QCoreApplication::translate("OwnFolderNotice", "Open Folder"),
                                      QMessageBox::ActionRole);
    QPushButton* Ok = Box.addButton(QMessageBox::Ok);
    Box.setDefaultButton(Ok);
    Box.setEscapeButton(Ok);
    QAbstractButton* Pressed = nullptr;
    // A set executor stands in for the modal loop and returns the button itself, so the box is
    // never shown then.
    if (Executor()) {
        Pressed = Executor()(Box);
    } else {
        Box.exec();
        Pressed = Box.clickedButton();
    }
    // Only Open leads on; any other button, or none, ends the notice. The fallback box names the
    // folder only when Open was pressed and ShellOpen could not show it.
    if (Pressed != Open || ShellOpen(Folder))
        return;
    MessageBox(QCoreApplication::translate(
                   "OwnFolderNotice",
                   "No program to show folders was found. Put your own collections "
                   "in %1.")
                   .arg(QDir::toNativeSeparators(Folder)),
               QString::fromLatin1(ApplicationTitle), MB_OK);
}
