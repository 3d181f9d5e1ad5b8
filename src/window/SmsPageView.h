#pragma once

#include "sms/SmsView.h"

namespace Ui {
class SmsPage;
}

// The SMS page as the SIM transfer sees it.
class SmsPageView : public SmsView
{
public:
    explicit SmsPageView(Ui::SmsPage &page) : m_page(page) {}

    QString slotNumber(int k) const override;
    void clearSlotsAndListing() override;

private:
    Ui::SmsPage &m_page;
};
