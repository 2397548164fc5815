#pragma once
// A small stand-in for the wait box frmMessage: a captioned window with one
// large centred label that a long step shows while it works and closes when
// it is done. It does not block and cannot be closed by the user.

#include "core/Twips.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <memory>

class WaitBox {
public:
    WaitBox() = default;
    ~WaitBox() { close(); }
    WaitBox(const WaitBox&) = delete;
    WaitBox& operator=(const WaitBox&) = delete;

    void show(const QString& text)
    {
        if (!m_window) {
            m_window = std::make_unique<QWidget>(ui::dialogParent(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            m_window->setWindowTitle(QStringLiteral("Searching"));
            m_window->setObjectName(QStringLiteral("frmMessage"));
            m_window->resize(twips::toPixels(4740), twips::toPixels(2475));
            m_label = new QLabel(m_window.get());
            m_label->setObjectName(QStringLiteral("lblMessage"));
            m_label->setGeometry(twips::rect(240, 480, 4095, 975));
            m_label->setFrameShape(QFrame::Box);
            m_label->setAlignment(Qt::AlignCenter);
            m_label->setWordWrap(true);
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPointSize(15);
            f.setBold(true);
            m_label->setFont(f);
        }
        m_label->setText(text);
        m_window->show();
        m_window->repaint();
    }

    void close() { m_window.reset(); m_label = nullptr; }
    bool isOpen() const { return m_window != nullptr; }
    QString text() const { return m_label ? m_label->text() : QString(); }

private:
    std::unique_ptr<QWidget> m_window;
    QLabel* m_label = nullptr;
};
