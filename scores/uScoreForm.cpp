// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/uScoreForm.h"

#include "core/Exceptions.h"
#include "core/MessageBox.h"
#include "core/ShownText.h"
#include "widgets/QtGraphics.h"
#include "widgets/WindowPlacement.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

TLazyForm<TScoreForm> ScoreForm;

namespace {
// Wide enough for a long name or score in the table's font.
constexpr int ColumnWidth = 150;
constexpr int ColumnChars = 14;
// Rows seen without scrolling.
constexpr int RowsShown = 15;
} // namespace

TScoreForm::TScoreForm(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("ScoreForm"));
    setWindowTitle(tr("High Scores"));
    setModal(false);
    CreateControls();
    FormCreate();
}

void TScoreForm::CreateControls() {
    BestLabel = new QLabel(tr("THE BEST"), this);
    BestLabel->setObjectName(QStringLiteral("BestLabel"));
    BestLabel->setFont(PixelFont(font(), 24));
    BestLabel->setAlignment(Qt::AlignCenter);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setFont(PixelFont(font(), 19));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({tr("Player"), tr("Score")});
    const QFontMetrics Metrics(ListView1->font());
    const int Column = qMax(ColumnWidth, Metrics.averageCharWidth() * ColumnChars);
    ListView1->setColumnWidth(0, Column);
    ListView1->setColumnWidth(1, Column);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsClickable(false);
    ListView1->header()->setSectionsMovable(false);
    // A report list, not a tree; the rows are ranked by the table, never by a
    // header click.
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSortingEnabled(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both columns whole, beside the vertical bar; the list never needs a
    // horizontal one.
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int Chrome = 2 * ListView1->frameWidth();
    const int Bar = ListView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListView1);
    FListHeight =
        ListView1->header()->sizeHint().height() + RowsShown * (Metrics.height() + 4) + Chrome;
    ListView1->setFixedSize(2 * Column + Bar + Chrome, FListHeight);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, [this] { Guarded([&] { OkButtonClick(); }); });

    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(OkButton);
    Buttons->addStretch();

    auto* Layout = new QVBoxLayout(this);
    // As large as the table's font asks, and no larger.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    Layout->addWidget(BestLabel);
    Layout->addWidget(ListView1, 1);
    Layout->addLayout(Buttons);
}

void TScoreForm::FormCreate() {
    MaxEntries = 30;
    LoadScores();
}

void TScoreForm::LoadScores() {
    FTable.LoadFromFile(ScoreFileName());
    RefreshRows();
}

void TScoreForm::AddScore(const QString& Name, int Score) {
    FTable.AddScore(Name, Score, MaxEntries);
    RefreshRows();
}

bool TScoreForm::SaveScores(QString* ErrorText) {
    const QString FileName = ScoreFileName();
    if (FTable.TakeInRowsOfOthers(FileName, MaxEntries))
        RefreshRows();
    QString Reason;
    if (FTable.SaveToFile(FileName, Reason))
        return true;
    if (ErrorText)
        *ErrorText = tr("Could not save the high scores to %1: %2")
                         .arg(QDir::toNativeSeparators(FileName), Reason);
    return false;
}

void TScoreForm::FormShow() {
    FTable.Sort();
    RefreshRows();
}

void TScoreForm::OkButtonClick() {
    QString ErrorText;
    if (!SaveScores(&ErrorText))
        MessageBox(ErrorText, windowTitle(), MB_OK);
    close();
}

void TScoreForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Restoring a minimised dialog is not a new showing: the rows stay as they are.
    if (!Event->spontaneous()) {
        Guarded([&] { FormShow(); });
        // It keeps no place of its own: over the main window each time.
        FitListToScreen();
        QWidget* MainWindow = MainWindowFor(this);
        TakeGameIcon(this, MainWindow);
        CentreOn(this, MainWindow);
    }
}

void TScoreForm::FitListToScreen() {
    // On a small or highly scaled screen fewer rows show at once, so that
    // the OK button stays on the screen; the list scrolls.
    ListView1->setFixedHeight(FListHeight);
    layout()->activate();
    const QScreen* Screen = screen();
    if (!Screen)
        return;
    // Room for the window manager's title bar, not yet known before the
    // first showing.
    const int TitleBar = fontMetrics().height() * 2;
    const int Over = height() + TitleBar - Screen->availableGeometry().height();
    if (Over > 0) {
        ListView1->setFixedHeight(qMax(FListHeight / 4, FListHeight - Over));
        layout()->activate();
    }
}

void TScoreForm::RefreshRows() {
    ListView1->clear();
    QList<QTreeWidgetItem*> Items;
    Items.reserve(FTable.Count());
    // A row of a damaged file can be megabytes long; laying out such a text
    // froze the dialog at every repaint. The table keeps the whole text.
    auto Shown = [](const QString& Text) {
        constexpr qsizetype MaxShown = 100;
        return ShownText(Text, MaxShown);
    };
    for (const TScoreEntry& Entry : FTable.Rows())
        Items.append(new QTreeWidgetItem(QStringList{Shown(Entry.Name), Shown(Entry.ScoreText)}));
    ListView1->addTopLevelItems(Items);
}
