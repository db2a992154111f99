// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FilenameEdit.h"

#include "core/Exceptions.h"
#include "core/ShownText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {
// The default AskFileName; the dialog gives an empty string when cancelled.
QString AskWithDialog(QWidget* Parent, const QString& Folder, const QString& DialogFilter) {
    return QFileDialog::getOpenFileName(Parent, QString(), Folder, DialogFilter);
}
} // namespace

TFilenameEdit::TFilenameEdit(QWidget* Parent) : QWidget(Parent), AskFileName(AskWithDialog) {
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);

    // The filter on the field switches between name and whole path on focus changes and catches
    // the keys that open the dialog.
    FEdit = new QLineEdit(this);
    FEdit->installEventFilter(this);
    Layout->addWidget(FEdit, 1);

    FButton = new QToolButton(this);
    FButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    FButton->setToolTip(tr("Browse (Alt+Down)"));
    // The field keeps the tab stop; the keyboard opens the dialog from there.
    FButton->setFocusPolicy(Qt::NoFocus);
    Layout->addWidget(FButton);
    connect(FButton, &QToolButton::clicked, this, [this] { Guarded([&] { Browse(); }); });

    // Focusing this widget focuses the field, whose FocusIn then shows the whole path.
    setFocusProxy(FEdit);
    setFocusPolicy(Qt::StrongFocus);
}

// While editing, the field holds the whole path, perhaps changed and not yet copied to FPath, so
// it is read directly.
QString TFilenameEdit::Text() const {
    return FShowsWholePath ? FEdit->text() : FPath;
}

void TFilenameEdit::SetText(const QString& Text) {
    FPath = Text;
    ShowWholePath(FShowsWholePath);
}

void TFilenameEdit::ShowWholePath(bool Whole) {
    FShowsWholePath = Whole;
    const QString Name = QFileInfo(FPath).fileName();
    // The file name is empty for an empty path or one ending in a separator; then the path itself
    // is shown.
    FEdit->setText(Whole || Name.isEmpty() ? FPath : Name);
    // A long path shows from its start, as it reads.
    FEdit->setCursorPosition(0);
    FEdit->setToolTip(PlainToolTip(FPath));
}

QString TFilenameEdit::DialogFilter(const QString& Filter) {
    // Pairs of description and patterns; Qt wants "Description (patterns)"
    // entries joined by ";;" and reads the patterns from the parentheses,
    // so the pattern half is put there when the description lacks it.
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList Entries;
    // Parts come in pairs and an odd last part is dropped. E.g. "Midi files (*.mid)|*.mid|All
    // files (*.*)|*.*" gives "Midi files" and "*.mid", then "All files" and "*.*", joined as "Midi
    // files (*.mid);;All files (*.*)"; "*.mid;*.midi" becomes "*.mid *.midi".
    for (int I = 0; I + 1 < Parts.size(); I += 2) {
        QString Description = Parts.at(I).trimmed();
        const QString Patterns =
            Parts.at(I + 1).trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        const int Open = Description.lastIndexOf(QLatin1Char('('));
        if (Open >= 0 && Description.endsWith(QLatin1Char(')')))
            Description = Description.left(Open).trimmed();
        Entries.append(QStringLiteral("%1 (%2)").arg(Description, Patterns));
    }
    return Entries.join(QStringLiteral(";;"));
}

void TFilenameEdit::Browse() {
    if (!AskFileName)
        return;
    const QFileInfo Current(Text());
    // An empty text leaves the folder empty, so the dialog picks its own start folder.
    const QString Folder = Text().isEmpty() ? QString() : Current.absolutePath();
    const QString Chosen = AskFileName(this, Folder, DialogFilter(FFilter));
    if (!Chosen.isEmpty())
        SetText(Chosen);
    // Focus goes back to the field, which then shows the whole path.
    FEdit->setFocus();
}

bool TFilenameEdit::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FEdit && Event->type() == QEvent::FocusIn && !FShowsWholePath)
        ShowWholePath(true);
    // The edited text is copied into FPath before the field is cut to the name, or the edit would
    // be lost.
    if (Watched == FEdit && Event->type() == QEvent::FocusOut && FShowsWholePath) {
        FPath = FEdit->text();
        ShowWholePath(false);
    }
    if (Watched == FEdit && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        const bool AltDown = Key->key() == Qt::Key_Down && (Key->modifiers() & Qt::AltModifier);
        const bool CtrlEnter = (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) &&
                               (Key->modifiers() & Qt::ControlModifier);
        if (AltDown || CtrlEnter) {
            Guarded([&] { Browse(); });
            // Consumed, so the field never sees the key.
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}
