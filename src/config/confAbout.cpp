// Page "About": the product's name and version, the feedback address and the donation picture.
#include "conf.h"

#include "confWidgets.h"

#include "platform/Image.h"
#include "platform/Picture.h"
#include "platform/Process.h"
#include "shared/HowUtilsProcess.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

namespace {

// The donation button, drawn here so that the program needs no picture file for it.
QImage DonationButton()
{
    // The 73 by 44 image is filled transparent first, so the corners outside the rounded button
    // stay see-through when Image1 draws it with transparency on.
    QImage image(73, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x2c, 0x5d, 0x9c));
    painter.setBrush(QColor(0xff, 0xc4, 0x39));
    // The half-pixel offset puts the 1-pixel outline on whole pixels, so it stays sharp with
    // antialiasing; the button spans y 6.5 to 37.5, leaving a margin inside the 44-pixel height.
    painter.drawRoundedRect(QRectF(0.5, 6.5, 72, 31), 14, 14);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x2c, 0x2e, 0x83));
    // The text rectangle covers the same band as the button (y 6 to 38), so AlignCenter centres
    // the word on the button.
    painter.drawText(QRect(0, 6, 73, 32), Qt::AlignCenter, QStringLiteral("Donate"));
    return image;
}

} // namespace

// The result of FindExecutable is returned as it is; the callers here treat an empty string as "no
// opener" and then do nothing.
QString GetDefaultBrowser() { return platform::Process::FindExecutable(QStringLiteral("xdg-open")); }

void TForm1::BuildAboutPage()
{
    Panel2 = Named(new QWidget, "Panel2");
    auto* panel3 = Named(new QFrame, "Panel3");
    panel3->setFrameShape(QFrame::StyledPanel);
    auto* product = Named(new QLabel("Wendrix"), "ProductLabel");
    QFont productFont(QStringLiteral("Times New Roman"));
    productFont.setPixelSize(27);
    product->setFont(productFont);
    product->setStyleSheet(QStringLiteral("color: blue"));
    auto* framed = new QVBoxLayout(panel3);
    framed->addWidget(product, 0, Qt::AlignHCenter);
    // The version line is built from kVersion, so it follows that constant ("Version 1.0").
    for (const QString& line : { QStringLiteral("Version ") + QLatin1String(kVersion),
             QStringLiteral("Configuration program of the Wendrix launcher"),
             QStringLiteral("Free to use; no warranty of any kind"), QStringLiteral("2026") }) {
        framed->addWidget(new QLabel(line), 0, Qt::AlignHCenter);
    }

    // A link label: the text shows the address, a click opens a new message in the mail program.
    auto* mail = Named(new QLabel, "MailLabel", QStringLiteral("Send an E-mail"));
    // %1 is filled twice, so the link's target and its visible text are the same address.
    mail->setText(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(QLatin1String(kFeedbackAddress)));
    mail->setTextFormat(Qt::RichText);
    mail->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's own target is not used: MailLinkClick builds the mailto address itself, with a
    // subject, and hands it to the opener.
    connect(mail, &QLabel::linkActivated, this, [this] { MailLinkClick(); });

    Image1 = Named(new platform::TImage, "Image1", "Make a donation to encourage future deveopment and new features.");
    Image1->SetTransparent(true);
    Image1->SetAutoSize(true);
    // With SetAutoSize on, the view takes the drawn picture's size of 73 by 44.
    Image1->SetPicture(platform::TPicture::FromImage(DonationButton()));
    connect(Image1, &platform::TImage::Clicked, this, [this] { Image1Click(); });
    connect(Image1, &platform::TImage::MouseEntered, this, [this] { Image1MouseEnter(); });
    connect(Image1, &platform::TImage::MouseLeft, this, [this] { Image1MouseLeave(); });

    auto* layout = new QVBoxLayout(Panel2);
    layout->addWidget(panel3);
    for (const char* line : { "If you use this program then drop me an E-mail,", "as I'd like to get an overview of how many ",
             "people who are actually using  it.", "Send comments, questions & suggestions to :" })
        layout->addWidget(new QLabel(QString::fromLatin1(line)), 0, Qt::AlignHCenter);
    layout->addWidget(mail, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel("Donations are welcome too :) "), 0, Qt::AlignHCenter);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // The page goes onto TabSheet3, which must already exist when BuildAboutPage runs.
    auto* page = new QVBoxLayout(TabSheet3);
    page->addWidget(Panel2);
}

void TForm1::Image1Click()
{
    const QString browser = GetDefaultBrowser();
    // Without an opener or a process service the click does nothing and shows no error.
    if (!browser.isEmpty() && services_.processes)
        services_.processes->RunProgram(browser, QLatin1String(kDonationAddress), 1, false);
}

void TForm1::MailLinkClick()
{
    const QString browser = GetDefaultBrowser();
    if (browser.isEmpty() || !services_.processes)
        return;
    // Percent-encoded, so the whole address stays one parameter.
    const QString subject = QStringLiteral("Wendrix ") + QLatin1String(kVersion);
    // The subject is percent-encoded: "Wendrix 1.0" becomes "Wendrix%201.0". The blank cannot
    // split the argument, and the result is "mailto:" plus the address, then
    // "?subject=Wendrix%201.0".
    const QString address = QStringLiteral("mailto:") + QLatin1String(kFeedbackAddress) + QStringLiteral("?subject=")
        + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    services_.processes->RunProgram(browser, address, 1, false);
}

// The hand cursor shows that the picture can be clicked; unsetCursor on leave brings back the
// cursor of the parent.
void TForm1::Image1MouseEnter() { Image1->setCursor(Qt::PointingHandCursor); }

void TForm1::Image1MouseLeave() { Image1->unsetCursor(); }

} // namespace conf
