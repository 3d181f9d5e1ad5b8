#include "window/SmsPageView.h"

#include "ui_SmsPage.h"

QString SmsPageView::slotNumber(int k) const
{
    const QLineEdit *boxes[] = {m_page.SMSPhone1, m_page.SMSPhone2, m_page.SMSPhone3,
                                m_page.SMSPhone4, m_page.SMSPhone5, m_page.SMSPhone6};
    return k >= 1 && k <= 6 ? boxes[k - 1]->text() : QString();
}

void SmsPageView::clearSlotsAndListing()
{
    m_page.SMSs->clear();
    for (QLineEdit *box : {m_page.SMSPhone1, m_page.SMSPhone2, m_page.SMSPhone3, m_page.SMSPhone4, m_page.SMSPhone5,
                           m_page.SMSPhone6, m_page.SMSText1, m_page.SMSText2, m_page.SMStext3, m_page.SMStext4,
                           m_page.SMStext5, m_page.SMSText6})
        box->clear();
}
