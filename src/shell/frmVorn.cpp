#include "shell/frmVorn.h"

#include "core/Twips.h"
#include "shell/Artwork.h"

#include <QLabel>
#include <QPainter>

namespace {

// The window takes no input, but its picture is drawn in full colour, not in
// the greyed style of a disabled control.
class PictureBox : public QLabel {
public:
    using QLabel::QLabel;
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), pixmap());
        if (frameShape() != QFrame::NoFrame) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

} // namespace

frmVorn::frmVorn(QWidget* frameArea) : QWidget(frameArea)
{
    setObjectName(QStringLiteral("frmVorn"));
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(twips::rect(-15, 1950, 15360, 11520));

    const QPixmap picture = shell::backgroundPicture();

    imgVornLarge = new PictureBox(this);
    imgVornLarge->setObjectName(QStringLiteral("imgVornLarge"));
    imgVornLarge->setGeometry(twips::rect(0, 0, 15390, 11550));
    imgVornLarge->setScaledContents(true);
    imgVornLarge->setPixmap(picture);

    // The small picture is part of the design but nothing ever shows it.
    imgVorn = new PictureBox(this);
    imgVorn->setObjectName(QStringLiteral("imgVorn"));
    imgVorn->setGeometry(twips::rect(0, 0, 3000, 2250));
    imgVorn->setFrameShape(QFrame::Box);
    imgVorn->setScaledContents(true);
    imgVorn->setPixmap(picture.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    imgVorn->hide();
    hide();
}

void frmVorn::Form_Load()
{
    const QSize inner = parentWidget() ? parentWidget()->size() : size();
    move(0, 0);
    imgVornLarge->resize(inner);
    // Our picture is drawn for the size it is shown at, so the seal keeps its shape.
    if (!inner.isEmpty())
        imgVornLarge->setPixmap(shell::backgroundPicture(inner));
    resize(imgVornLarge->size());
    show();
    lower();
}
