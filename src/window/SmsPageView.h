#pragma once

#include "sms/SmsView.h"

#include <QList>

class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class SmsPage;
}

// The SMS page's six slots and its listing memo `SMSs`.
class SmsPageView : public SmsView
{
public:
    explicit SmsPageView(Ui::SmsPage &page);

    // Slot k's boxes, k from 1 to 6 (nullptr outside).
    QLineEdit *numberBox(int k) const;
    QLineEdit *textBox(int k) const;
    QPlainTextEdit *listing() const;

    QString slotNumber(int k) const override;
    QString slotText(int k) const override;
    void setSlotNumber(int k, const QString &number) override;
    void setSlotText(int k, const QString &text) override;
    void clearSlots() override;
    void clearListing() override;
    void appendListing(const QString &line) override;

private:
    Ui::SmsPage &m_page;
    QList<QLineEdit *> m_numbers;
    QList<QLineEdit *> m_texts;
};
