#include "dialogs/DialogSupport.h"

#include "settings/KelmReg.h"
#include "settings/SettingTable.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

QFont DialogFont() {
    QFont Font(QStringLiteral("Arial"));
    Font.setPointSize(8);
    return Font;
}

void SetFixedDialogFrame(QDialog* Dialog, int ClientWidth, int ClientHeight) {
    Dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Dialog->setFixedSize(ClientWidth, ClientHeight);
    Dialog->setSizeGripEnabled(false);
}

void KeepOnScreen(QWidget* Window) {
    QScreen* Screen = QGuiApplication::screenAt(Window->geometry().center());
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Available = Screen->availableGeometry();
    const QRect Frame = Window->frameGeometry();
    int Left = Frame.left();
    int Top = Frame.top();
    if (Frame.right() > Available.right())
        Left = Available.right() - Frame.width() + 1;
    if (Frame.bottom() > Available.bottom())
        Top = Available.bottom() - Frame.height() + 1;
    Left = qMax(Left, Available.left());
    Top = qMax(Top, Available.top());
    if (Left != Frame.left() || Top != Frame.top())
        Window->move(Left, Top);
}

QLabel* MakeLabel(QWidget* Parent, const QString& Name, const QString& Text, const QRect& Bounds) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(Name);
    Label->setTextFormat(Qt::PlainText);
    // Grows to its text like a label sized to its caption, so a font a little
    // wider than the one the dialog was drawn for never clips a word.
    const QSize Hint = Label->sizeHint();
    Label->setGeometry(Bounds.left(), Bounds.top(), qMax(Bounds.width(), Hint.width()),
                       qMax(Bounds.height(), Hint.height()));
    return Label;
}

QPushButton* MakeButton(QWidget* Parent, const QString& Name, const QString& Text,
                        const QRect& Bounds, TGlyph Glyph) {
    auto* Button = new QPushButton(Text, Parent);
    Button->setObjectName(Name);
    Button->setGeometry(Bounds);
    QStyle::StandardPixmap Icon = QStyle::SP_CustomBase;
    switch (Glyph) {
    case TGlyph::Ok:
        Icon = QStyle::SP_DialogOkButton;
        break;
    case TGlyph::Cancel:
        Icon = QStyle::SP_DialogCancelButton;
        break;
    case TGlyph::Close:
        Icon = QStyle::SP_DialogCloseButton;
        break;
    case TGlyph::None:
        break;
    }
    if (Icon != QStyle::SP_CustomBase)
        Button->setIcon(Button->style()->standardIcon(Icon));
    return Button;
}

void ShowModeless(QWidget* Dialog) {
    Dialog->show();
    Dialog->raise();
    Dialog->activateWindow();
}

namespace {
struct TFormPosition {
    int Left = 0;
    int Top = 0;
};

TSettingTable<TFormPosition> FormPositionTable(const QString& Prefix) {
    return {FormsSection,
            {
                StoredWithoutDefault("Left", &TFormPosition::Left),
                StoredWithoutDefault("Top", &TFormPosition::Top),
            },
            Prefix};
}
} // namespace

void RestoreFormPosition(QWidget* Window, const QString& Prefix) {
    TFormPosition Position{Window->x(), Window->y()};
    FormPositionTable(Prefix).Load(Position, *SettingsReg);
    Window->move(Position.Left, Position.Top);
    KeepOnScreen(Window);
}

void SaveFormPosition(const QWidget* Window, const QString& Prefix) {
    TFormPosition Position{Window->x(), Window->y()};
    FormPositionTable(Prefix).Save(Position, *SettingsReg);
}
