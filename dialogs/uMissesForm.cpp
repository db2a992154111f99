// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/uMissesForm.h"

#include "core/ShownText.h"
#include "dialogs/DialogSupport.h"
#include "widgets/PictureFile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
// Side of the square each list icon fills; the starting height in the constructor allows this plus
// 8 for each row.
constexpr int PictureSide = 64;

// A small picture at once: a game's misses are few, and a picture that
// cannot be read leaves its row without one.
QIcon SmallPicture(const QString& File) {
    // The picture is read already fitted within 64 by 64; a null image means it could not be read.
    const QImage Image = ReadPictureFile(File, QSize(PictureSide, PictureSide), FitWithin).Image;
    if (Image.isNull())
        return QIcon();
    // Centred on a transparent square so every icon has the same size: a 64 by 40 picture is drawn
    // at (0, 12), since (64 - 40) / 2 = 12.
    QPixmap Square(PictureSide, PictureSide);
    Square.fill(Qt::transparent);
    QPixmap Picture = QPixmap::fromImage(Image);
    QPainter(&Square).drawPixmap((PictureSide - Picture.width()) / 2,
                                 (PictureSide - Picture.height()) / 2, Picture);
    return QIcon(Square);
}
} // namespace

// The key joins the asked and clicked picture keys with a NUL between them, so "ab"+"c" and
// "a"+"bc" stay apart; the outcome is not part of the key.
QList<TJournalAnswer> DistinctMisses(const QList<TJournalAnswer>& Misses) {
    QList<TJournalAnswer> Result;
    QSet<QString> Seen;
    for (const TJournalAnswer& Miss : Misses) {
        const QString Pair = PictureKey(Miss.Collection, Miss.Picture) + QChar(0) +
                             PictureKey(Miss.ClickedCollection, Miss.ClickedPicture);
        if (Seen.contains(Pair))
            continue;
        Seen.insert(Pair);
        Result.append(Miss);
    }
    return Result;
}

// A time-out names only the asked picture; a wrong click also names what was clicked, with a
// fallback text when that picture has no name.
QString TMissesForm::MissText(const TJournalAnswer& Miss) {
    if (Miss.Outcome == TAnswerOutcome::TimedOut)
        return tr("%1\ntime ran out").arg(ShownText(Miss.Asked));
    return tr("%1\nyou clicked: %2")
        .arg(ShownText(Miss.Asked), Miss.ClickedName.isEmpty() ? tr("a picture without a name")
                                                               : ShownText(Miss.ClickedName));
}

TMissesForm::TMissesForm(const QList<TJournalAnswer>& Misses, QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("MissesForm"));
    setWindowTitle(tr("Your misses"));
    setFont(DialogFont());

    auto* Title = MakeLabel(this, QStringLiteral("MissesLabel"),
                            tr("You missed these pictures in this game:"));
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("MissesList"));
    List->setIconSize(QSize(PictureSide, PictureSide));
    List->setSpacing(2);
    // Wide enough for about 50 average characters of the miss text.
    List->setMinimumWidth(List->fontMetrics().averageCharWidth() * 50);
    Title->setBuddy(List);
    for (const TJournalAnswer& Miss : DistinctMisses(Misses)) {
        const QString Text = MissText(Miss);
        // The icon and tooltip use the collection and picture joined as one path.
        auto* Item = new QListWidgetItem(SmallPicture(Miss.Collection + Miss.Picture), Text, List);
        Item->setToolTip(PlainToolTip(Miss.Collection + Miss.Picture));
    }

    PlayButton = MakeButton(this, QStringLiteral("PlayButton"), tr("&Play my misses"));
    // Enter starts the game of misses rather than closing.
    PlayButton->setDefault(true);
    CloseButton = MakeButton(this, QStringLiteral("CloseButton"), tr("&Close"));
    auto* Buttons = new QDialogButtonBox(this);
    Buttons->addButton(PlayButton, QDialogButtonBox::AcceptRole);
    Buttons->addButton(CloseButton, QDialogButtonBox::RejectRole);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(Title);
    Layout->addWidget(List, 1);
    Layout->addWidget(Buttons);
    // Height grows with the rows and is capped: 3 misses give 120 + 3 * 72 = 336; 6 give 552, so
    // 520.
    resize(sizeHint().width(), qMin(520, 120 + int(List->count()) * (PictureSide + 8)));
}
