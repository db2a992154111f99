// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogSupport.h"

#include "settings/KelmReg.h"
#include "settings/SettingTable.h"
#include "widgets/QtMessageBox.h"

#include <climits>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

QFont DialogFont() {
    return QApplication::font();
}

void SetFixedDialogFrame(QDialog* Dialog, QLayout* Layout) {
    // setWindowFlags replaces the whole flag set; the fixed-size hint asks the window system for a
    // frame without resize borders.
    Dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // SetFixedSize pins the dialog to its layout's size hint, recomputed as the contents change,
    // so the player cannot drag it to another size.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    Dialog->setSizeGripEnabled(false);
}

QFont ScaledFont(const QFont& Font, double Factor, bool Bold) {
    QFont Scaled = Font;
    // pointSizeF is not positive for a font sized in pixels, so that case scales the pixel size
    // instead: 9 pt by 1.2 gives 10.8 pt, 12 px by 1.5 gives 18 px.
    if (Font.pointSizeF() > 0)
        Scaled.setPointSizeF(Font.pointSizeF() * Factor);
    else
        Scaled.setPixelSize(qRound(Font.pixelSize() * Factor));
    if (Bold)
        Scaled.setBold(true);
    return Scaled;
}

QLabel* MakeLabel(QWidget* Parent, const QString& Name, const QString& Text) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(Name);
    Label->setTextFormat(Qt::PlainText);
    return Label;
}

QPushButton* MakeButton(QWidget* Parent, const QString& Name, const QString& Text, TGlyph Glyph) {
    auto* Button = new QPushButton(Text, Parent);
    Button->setObjectName(Name);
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

QDialogButtonBox* MakeOkCancelBox(QWidget* Parent, QPushButton* OkButton,
                                  QPushButton* CancelButton) {
    auto* Box = new QDialogButtonBox(Parent);
    // The name is how TTabOrder::Order and PrepareToPlace find the box among the dialog's
    // children.
    Box->setObjectName(QStringLiteral("ButtonBox"));
    // The dialogs run their own OK and Cancel handlers; the box only places
    // the buttons.
    Box->addButton(OkButton, QDialogButtonBox::AcceptRole);
    Box->addButton(CancelButton, QDialogButtonBox::RejectRole);
    return Box;
}

void SetTabOrder(const QList<QWidget*>& Order) {
    // Links each control to the next: A, B, C gives A to B and B to C; a list of zero or one
    // control does nothing.
    for (qsizetype I = 1; I < Order.size(); ++I)
        QWidget::setTabOrder(Order.at(I - 1), Order.at(I));
}

void TTabOrder::Append(std::initializer_list<QWidget*> Controls) {
    FControls.append(QList<QWidget*>(Controls));
}

void TTabOrder::InsertAfter(QWidget* After, std::initializer_list<QWidget*> Controls) {
    const qsizetype Listed = FControls.indexOf(After);
    // indexOf gives -1 for an unlisted After, which sends the controls to the end; At++ keeps them
    // in the given order, so [A, B] with InsertAfter(A, {X, Y}) becomes [A, X, Y, B].
    qsizetype At = Listed < 0 ? FControls.size() : Listed + 1;
    for (QWidget* Control : Controls)
        FControls.insert(At++, Control);
}

namespace {
bool InsideAny(const QList<QWidget*>& Controls, const QWidget* Widget) {
    // A widget inside a listed control, such as a part of a compound control, counts as placed by
    // that control.
    for (const QWidget* Control : Controls)
        if (Control == Widget || Control->isAncestorOf(Widget))
            return true;
    return false;
}
} // namespace

QList<QWidget*> TTabOrder::Order(const QWidget* Dialog) const {
    QList<QWidget*> Whole = FControls;
    QList<QWidget*> Buttons;
    auto* Box = Dialog->findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox"));
    if (Box)
        for (QAbstractButton* Button : Box->buttons())
            Buttons.append(Button);
    // What Tab stops at that the list does not name, in the order Tab
    // reaches it now (the order it was made in): the parts of a listed
    // control and the box's buttons have their places already.
    for (QWidget* Widget = Dialog->nextInFocusChain(); Widget && Widget != Dialog;
         Widget = Widget->nextInFocusChain()) {
        // A widget with a focus proxy hands its focus on, so it is no stop of its own.
        const bool TabStop = (Widget->focusPolicy() & Qt::TabFocus) && !Widget->focusProxy();
        // Widgets in another top-level window are left out; so are the box's buttons, which are
        // appended last.
        if (TabStop && Widget->window() == Dialog && !InsideAny(Whole, Widget) &&
            !(Box && Box->isAncestorOf(Widget)))
            Whole.append(Widget);
    }
    return Whole + Buttons;
}

QFrame* MakeGroupFrame(QWidget* Parent, const QString& Name) {
    auto* Frame = new QFrame(Parent);
    Frame->setObjectName(Name);
    Frame->setFrameShape(QFrame::StyledPanel);
    Frame->setFrameShadow(QFrame::Sunken);
    return Frame;
}

void ShowModeless(QWidget* Dialog) {
    Dialog->show();
    Dialog->raise();
    Dialog->activateWindow();
}

namespace {
constexpr int NotStored = INT_MIN;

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

// The dialog at its final size, wide enough for its whole caption ("Game
// Sp… Difficulty" otherwise), with the game's icon in its title bar.
void PrepareToPlace(QWidget* Window, const QWidget* MainWindow) {
    QLayout* Layout = Window->layout();
    auto* Buttons = Window->findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox"));
    // The fixed-size dialog is at least as wide as its buttons, so stretching the button box to
    // the title's width less the layout's side margins widens the whole dialog to show its
    // caption.
    if (Layout && Buttons) {
        const QMargins Margins = Layout->contentsMargins();
        Buttons->setMinimumWidth(TitleBarWidth(Window->windowTitle()) - Margins.left() -
                                 Margins.right());
    }
    // activate settles the size now, so the frame width read for placing is the final one.
    if (Layout)
        Layout->activate();
    TakeGameIcon(Window, MainWindow);
}

// A stored place counts when the middle of the dialog's title bar, where
// the player takes hold of it, lies on a screen.
bool OnSomeScreen(const QWidget* Window, const TFormPosition& Position) {
    // Example: Left 100, frame width 400, Top 50 tests the point (300, 58), eight pixels below the
    // top.
    const QPoint Handle(Position.Left + Window->frameGeometry().width() / 2, Position.Top + 8);
    return QGuiApplication::screenAt(Handle) != nullptr;
}
} // namespace

void RestoreFormPosition(QWidget* Window, const QString& Prefix) {
    TFormPosition Position{NotStored, NotStored};
    // Both fields start at NotStored, so a coordinate left unfilled is recognised as missing.
    FormPositionTable(Prefix).Load(Position, *SettingsReg);
    QWidget* MainWindow = MainWindowFor(Window);
    // Prepared before the screen test, since OnSomeScreen reads the frame width at its final size.
    PrepareToPlace(Window, MainWindow);
    const bool Stored = Position.Left != NotStored && Position.Top != NotStored;
    if (Stored && OnSomeScreen(Window, Position)) {
        // x, y and move all use the frame's top-left corner for a top-level window, so the saved
        // point restores the same place.
        Window->move(Position.Left, Position.Top);
        // Only the middle of the title bar was tested; the rest of the frame is left to
        // KeepOnScreen.
        KeepOnScreen(Window);
    } else {
        CentreOn(Window, MainWindow);
    }
}

void SaveFormPosition(const QWidget* Window, const QString& Prefix) {
    TFormPosition Position{Window->x(), Window->y()};
    FormPositionTable(Prefix).Save(Position, *SettingsReg);
}

void CentreOnMainWindow(QWidget* Window) {
    QWidget* MainWindow = MainWindowFor(Window);
    PrepareToPlace(Window, MainWindow);
    CentreOn(Window, MainWindow);
}
