// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A file-name field with a browse button beside it. The player may type a
// name or pick one in a file dialog; the button, Alt+Down and Ctrl+Enter in
// the field open the dialog. Out of editing the field shows only the file's
// name (a whole machine path is unreadable in a field this size), with the
// whole path in its tooltip; Text() is always the whole path.
class TFilenameEdit : public QWidget {
    Q_OBJECT

public:
    explicit TFilenameEdit(QWidget* Parent = nullptr);

    QString Text() const;
    void SetText(const QString& Text);

    // The file dialog's filter as description and pattern pairs separated by
    // vertical bars: "Midi files (*.mid)|*.mid|All files (*.*)|*.*".
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& Filter) { FFilter = Filter; }
    // The same filter the way Qt's file dialog takes it.
    static QString DialogFilter(const QString& Filter);

    // Opens the file dialog in the folder of the current name; a chosen
    // file becomes the text.
    void Browse();

    // How Browse asks for a file; tests replace it. An empty result means
    // the player cancelled.
    using TAskFileName =
        std::function<QString(QWidget* Parent, const QString& Folder, const QString& DialogFilter)>;
    TAskFileName AskFileName;

    QLineEdit* Edit() const { return FEdit; }
    QToolButton* Button() const { return FButton; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Whole path while the player edits, the file's name otherwise.
    void ShowWholePath(bool Whole);

    QLineEdit* FEdit = nullptr;
    QString FPath;
    bool FShowsWholePath = false;
    QToolButton* FButton = nullptr;
    QString FFilter;
};
