// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uTandrelAboutBox.h"

#include "core/Exceptions.h"
#include "core/MessageBox.h"
#include "dialogs/DialogSupport.h"
#include "widgets/Desktop.h"
#include "widgets/LinkLabel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

// The web address is both the text of the first link label and what Label1Click hands to
// ShellOpen, so the shown and the opened address cannot differ.
const char* const AboutWebAddress = "https://tandrel.github.io/";
// Likewise shown by the second link label and opened by Label2Click after a "mailto:" prefix is
// put in front of it.
const char* const AboutMailAddress = "feedback@tandrel.org";

TLazyForm<TTandrelAboutBox> TandrelAboutBox;

// The picture is compiled into this static library; its resources must be
// registered by hand.
static void InitAboutResources() {
    // Q_INIT_RESOURCE registers the resource file named tandrel; the constructor calls this before
    // AboutPicture reads its ":/icons/" path, which would otherwise load as a null pixmap.
    Q_INIT_RESOURCE(tandrel);
}

namespace {
// The panel's minimum size in pixels: layouts may grow the box beyond it but never shrink it below
// it.
constexpr int DesignedWidth = 542;
constexpr int DesignedHeight = 264;

// The program's icon at the picture's size; should the resource be missing,
// a plain framed tile keeps the box from showing a hole.
QPixmap AboutPicture(int Size) {
    // isNull is true when the resource path cannot be loaded, which sends control to the drawn
    // tile below.
    QPixmap Picture(QStringLiteral(":/icons/tandrel-48.png"));
    if (!Picture.isNull())
        return Picture.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The fallback starts transparent so the rounded corners show the background behind them.
    QPixmap Tile(Size, Size);
    Tile.fill(Qt::transparent);
    QPainter Painter(&Tile);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 2));
    Painter.setBrush(QColor(0x4A, 0x90, 0xD9));
    // The rectangle is inset by one pixel on each side so the two-pixel pen, centred on the
    // outline, stays within the tile; for Size 41 it spans 1 to 40.
    Painter.drawRoundedRect(QRectF(1, 1, Size - 2, Size - 2), 6, 6);
    Painter.setPen(Qt::white);
    // The letter is two thirds of the tile in pixels, in integer arithmetic: 41 * 2 / 3 = 27.
    Painter.setFont(PixelFont(DialogFont(), Size * 2 / 3, true));
    Painter.drawText(Tile.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return Tile;
}

// The label is created with Parent as its Qt parent, which owns and deletes it; the caller only
// keeps the pointer.
TLinkLabel* MakeLink(QWidget* Parent, const QString& Name, const QString& Text) {
    auto* Link = new TLinkLabel(Text, Parent);
    Link->setObjectName(Name);
    // Based on the parent's font, so it inherits whatever the constructor set before, and only the
    // pixel size and underline change.
    QFont Font = PixelFont(Parent->font(), 16);
    Font.setUnderline(true);
    Link->setFont(Font);
    Link->SetTextColor(Qt::blue);
    return Link;
}
} // namespace

TTandrelAboutBox::TTandrelAboutBox(QWidget* Parent) : QDialog(Parent) {
    // Called first so the picture resource is registered before AboutPicture runs further down.
    InitAboutResources();
    setObjectName(QStringLiteral("TandrelAboutBox"));
    setWindowTitle(tr("About"));
    setFont(DialogFont());
    // WindowText is forced to black so the labels keep black text whatever palette the system
    // gives.
    QPalette Colors = palette();
    Colors.setColor(QPalette::WindowText, Qt::black);
    setPalette(Colors);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    // The box keeps its designed size unless a larger font needs more.
    Panel1->setMinimumSize(DesignedWidth, DesignedHeight);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The label is fixed at 41 x 41 and the pixmap is made at the same size, so scaledContents has
    // nothing left to stretch.
    Image1->setFixedSize(41, 41);
    Image1->setScaledContents(true);
    Image1->setPixmap(AboutPicture(41));

    // One 19 px heading font, derived from the dialog font set above, serves both the product name
    // and the by-line.
    const QFont Heading = PixelFont(font(), 19);
    ProductName = MakeLabel(Panel1, QStringLiteral("ProductName"), QStringLiteral("Tandrel 1.1"));
    ProductName->setFont(Heading);
    ByLine = MakeLabel(Panel1, QStringLiteral("ByLine"),
                       tr("A picture quiz by the Tandrel developers"));
    ByLine->setFont(Heading);

    Label1 = MakeLink(Panel1, QStringLiteral("Label1"), QString::fromLatin1(AboutWebAddress));
    Label2 = MakeLink(Panel1, QStringLiteral("Label2"), QString::fromLatin1(AboutMailAddress));

    BitBtn1 = MakeButton(Panel1, QStringLiteral("BitBtn1"), tr("Close"), TGlyph::Close);
    QFont Bold = BitBtn1->font();
    Bold.setBold(true);
    // qMax raises a small font and leaves a larger one alone: 9 pt becomes 10, 12 pt stays 12.
    Bold.setPointSizeF(qMax(10.0, Bold.pointSizeF()));
    BitBtn1->setFont(Bold);
    BitBtn1->setMinimumSize(161, 49);
    // With autoDefault off, focusing Close does not make it the default button, so Enter keeps
    // going to the hidden OK button.
    BitBtn1->setAutoDefault(false);

    // Column 0 holds the picture across rows 0 and 1; column 1 holds the texts; row 2 is a 24 px
    // gap; row 5 stretches so the Close button in row 6 sits at the bottom.
    auto* Content = new QGridLayout(Panel1);
    Content->setContentsMargins(24, 24, 24, 20);
    Content->setHorizontalSpacing(24);
    Content->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    Content->addWidget(ProductName, 0, 1);
    Content->addWidget(ByLine, 1, 1);
    Content->setRowMinimumHeight(2, 24);
    Content->addWidget(Label1, 3, 1, Qt::AlignLeft);
    Content->addWidget(Label2, 4, 1, Qt::AlignLeft);
    Content->setRowStretch(5, 1);
    Content->addWidget(BitBtn1, 6, 1, Qt::AlignRight);
    // Column 1 takes all spare width, so the picture column stays at its fixed 41 px.
    Content->setColumnStretch(1, 1);

    auto* Layout = new QVBoxLayout(this);
    // Zero margins let the sunken panel fill the whole dialog.
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Panel1);
    SetFixedDialogFrame(this, Layout);

    // Never seen: it lies below the client area (placed there whenever the
    // box changes size), yet as the default button with the focus it
    // answers Enter.
    OKButton = MakeButton(this, QStringLiteral("OKButton"), tr("OK"));
    // In a QDialog, Enter clicks the default button, which is how the unseen button answers it.
    OKButton->setDefault(true);
    // Placed once here; resizeEvent places it again after every later size change.
    PlaceHiddenOkButton();

    // The link labels report through OnClick callbacks rather than Qt signals; the QObject
    // argument is ignored.
    Label1->OnClick = [this](QObject*) { Label1Click(); };
    Label2->OnClick = [this](QObject*) { Label2Click(); };
    // Both button handlers run inside Guarded, while the link handlers above are called directly.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([&] { BitBtn1Click(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Guarded([&] { OKButtonClick(); }); });

    // The tab order starts at the hidden OK button, which showEvent also focuses, so Enter works
    // as soon as the box appears.
    SetTabOrder({OKButton, Label1, Label2, BitBtn1});
}

void TTandrelAboutBox::PlaceHiddenOkButton() {
    // The top edge sits 8 px below the dialog's height: with a height of 264 the button is placed
    // at y 272, outside the visible area.
    OKButton->setGeometry(QRect(QPoint(8, height() + 8), OKButton->sizeHint()));
}

void TTandrelAboutBox::resizeEvent(QResizeEvent* Event) {
    // The base class runs first; the button is then moved to match the new height().
    QDialog::resizeEvent(Event);
    PlaceHiddenOkButton();
}

void TTandrelAboutBox::showEvent(QShowEvent* Event) {
    // Only show events sent by the program centre the box and give OK the focus; spontaneous ones
    // from the window system, such as restoring from minimised, leave position and focus alone.
    if (!Event->spontaneous()) {
        CentreOnMainWindow(this);
        OKButton->setFocus();
    }
    QDialog::showEvent(Event);
}

void TTandrelAboutBox::Label1Click() {
    const QString Address = QString::fromLatin1(AboutWebAddress);
    // If ShellOpen fails, the message quotes the address so the player can still use it by hand.
    if (!ShellOpen(Address))
        MessageBox(tr("No web browser was found. The address is %1").arg(Address),
                   tr("About"), MB_OK);
}

void TTandrelAboutBox::Label2Click() {
    const QString Address = QString::fromLatin1(AboutMailAddress);
    // The mailto: scheme asks the desktop for a mail program rather than a browser.
    if (!ShellOpen(QStringLiteral("mailto:") + Address))
        MessageBox(tr("No mail program was found. The address is %1").arg(Address),
                   tr("About"), MB_OK);
}

void TTandrelAboutBox::BitBtn1Click() {
    // accept() hides the box with the Accepted result; Close and the hidden OK button end the same
    // way.
    accept();
}

void TTandrelAboutBox::OKButtonClick() {
    accept();
}
