#include "app/uTandrelAboutBox.h"

#include "core/Exceptions.h"
#include "core/MessageBox.h"
#include "dialogs/DialogSupport.h"
#include "widgets/Desktop.h"
#include "widgets/LinkLabel.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

const char* const AboutWebAddress = "https://tandrel.github.io/";
const char* const AboutMailAddress = "feedback@tandrel.org";

TTandrelAboutBox* TandrelAboutBox = nullptr;

// The picture is compiled into this static library; its resources must be
// registered by hand.
static void InitAboutResources() {
    Q_INIT_RESOURCE(tandrel);
}

namespace {
constexpr int ClientWidth = 542;
constexpr int ClientHeight = 264;

// The program's icon at the picture's size; should the resource be missing,
// a plain framed tile keeps the box from showing a hole.
QPixmap AboutPicture(int Size) {
    QPixmap Picture(QStringLiteral(":/icons/tandrel-48.png"));
    if (!Picture.isNull())
        return Picture.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap Tile(Size, Size);
    Tile.fill(Qt::transparent);
    QPainter Painter(&Tile);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 2));
    Painter.setBrush(QColor(0x4A, 0x90, 0xD9));
    Painter.drawRoundedRect(QRectF(1, 1, Size - 2, Size - 2), 6, 6);
    Painter.setPen(Qt::white);
    Painter.setFont(PixelFont(DialogFont(), Size * 2 / 3, true));
    Painter.drawText(Tile.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return Tile;
}

TLinkLabel* MakeLink(QWidget* Parent, const QString& Name, const QString& Text, const QPoint& At) {
    auto* Link = new TLinkLabel(Text, Parent);
    Link->setObjectName(Name);
    QFont Font = PixelFont(Parent->font(), 16);
    Font.setUnderline(true);
    Link->setFont(Font);
    Link->SetTextColor(Qt::blue);
    Link->move(At);
    Link->adjustSize();
    return Link;
}
} // namespace

TTandrelAboutBox::TTandrelAboutBox(QWidget* Parent) : QDialog(Parent) {
    InitAboutResources();
    setObjectName(QStringLiteral("TandrelAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(DialogFont());
    QPalette Colors = palette();
    Colors.setColor(QPalette::WindowText, Qt::black);
    setPalette(Colors);
    SetFixedDialogFrame(this, ClientWidth, ClientHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 24, 41, 41);
    Image1->setScaledContents(true);
    Image1->setPixmap(AboutPicture(41));

    const QFont Heading = PixelFont(font(), 19);
    ProductName = MakeLabel(Panel1, QStringLiteral("ProductName"), QStringLiteral("Tandrel 1.1"),
                            QRect(88, 24, 420, 24));
    ProductName->setFont(Heading);
    ByLine = MakeLabel(Panel1, QStringLiteral("ByLine"),
                       QStringLiteral("A picture quiz by the Tandrel developers"),
                       QRect(88, 52, 420, 24));
    ByLine->setFont(Heading);

    Label1 = MakeLink(Panel1, QStringLiteral("Label1"), QString::fromLatin1(AboutWebAddress),
                      QPoint(88, 112));
    Label2 = MakeLink(Panel1, QStringLiteral("Label2"), QString::fromLatin1(AboutMailAddress),
                      QPoint(88, 144));

    BitBtn1 =
        MakeButton(Panel1, QStringLiteral("BitBtn1"), QStringLiteral("Close"),
                   QRect(ClientWidth - 24 - 161, ClientHeight - 20 - 49, 161, 49), TGlyph::Close);
    QFont Bold = BitBtn1->font();
    Bold.setBold(true);
    Bold.setPointSize(10);
    BitBtn1->setFont(Bold);
    BitBtn1->setAutoDefault(false);

    // Never seen: it lies below the client area, yet as the default button
    // with the focus it answers Enter.
    OKButton = MakeButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"),
                          QRect(8, ClientHeight + 8, 75, 25));
    OKButton->setDefault(true);

    Label1->OnClick = [this](QObject*) { Label1Click(); };
    Label2->OnClick = [this](QObject*) { Label2Click(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([&] { BitBtn1Click(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Guarded([&] { OKButtonClick(); }); });

    setTabOrder(OKButton, Label1);
    setTabOrder(Label1, Label2);
    setTabOrder(Label2, BitBtn1);
}

void TTandrelAboutBox::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous()) {
        if (QScreen* Screen = QGuiApplication::primaryScreen()) {
            QRect Frame = frameGeometry();
            Frame.moveCenter(Screen->availableGeometry().center());
            move(Frame.topLeft());
        }
        OKButton->setFocus();
    }
    QDialog::showEvent(Event);
}

void TTandrelAboutBox::Label1Click() {
    const QString Address = QString::fromLatin1(AboutWebAddress);
    if (!ShellOpen(Address))
        MessageBox(QStringLiteral("No web browser was found. The address is %1").arg(Address),
                   QStringLiteral("About"), MB_OK);
}

void TTandrelAboutBox::Label2Click() {
    const QString Address = QString::fromLatin1(AboutMailAddress);
    if (!ShellOpen(QStringLiteral("mailto:") + Address))
        MessageBox(QStringLiteral("No mail program was found. The address is %1").arg(Address),
                   QStringLiteral("About"), MB_OK);
}

void TTandrelAboutBox::BitBtn1Click() {
    accept();
}

void TTandrelAboutBox::OKButtonClick() {
    accept();
}
