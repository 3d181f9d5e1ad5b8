/*
 * Adapts the SMS page form to SmsView, addressing its boxes by a 1-based slot number that indexes
 * two lists built in the constructor.
 */
#include "window/SmsPageView.h"

#include "window/MemoLog.h"

#include "ui_SmsPage.h"

SmsPageView::SmsPageView(Ui::SmsPage &page)
    : m_page(page),
      m_numbers{page.SMSPhone1, page.SMSPhone2, page.SMSPhone3, page.SMSPhone4, page.SMSPhone5, page.SMSPhone6},
      m_texts{page.SMSText1, page.SMSText2, page.SMStext3, page.SMStext4, page.SMStext5, page.SMSText6}
{
}

QLineEdit *SmsPageView::numberBox(int k) const
{
    // QList::value returns nullptr for k outside 1 to 6, which the getters below turn into an
    // empty string and the setters into no change.
    return m_numbers.value(k - 1);
}

QLineEdit *SmsPageView::textBox(int k) const
{
    return m_texts.value(k - 1);
}

QPlainTextEdit *SmsPageView::listing() const
{
    return m_page.SMSs;
}

QString SmsPageView::slotNumber(int k) const
{
    const QLineEdit *box = numberBox(k);
    return box ? box->text() : QString();
}

QString SmsPageView::slotText(int k) const
{
    const QLineEdit *box = textBox(k);
    return box ? box->text() : QString();
}

void SmsPageView::setSlotNumber(int k, const QString &number)
{
    if (QLineEdit *box = numberBox(k))
        box->setText(number);
}

void SmsPageView::setSlotText(int k, const QString &text)
{
    if (QLineEdit *box = textBox(k))
        box->setText(text);
}

void SmsPageView::clearSlots()
{
    // These loops skip the null checks of the per-slot methods and dereference every form pointer
    // directly.
    for (QLineEdit *box : m_numbers)
        box->clear();
    for (QLineEdit *box : m_texts)
        box->clear();
}

void SmsPageView::clearListing()
{
    m_page.SMSs->clear();
}

void SmsPageView::appendListing(const QString &line)
{
    MemoLog::appendLine(m_page.SMSs, line);
}
