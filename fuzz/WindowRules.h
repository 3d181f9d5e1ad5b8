#pragma once

#include "gateparams/GateParamView.h"
#include "support/FakeControls.h"
#include "support/FakeViews.h"

struct GateModel;

// The fakes of the window's controls and SMS boxes, behaving like the
// window's own when `rulesOn`:
//  - a text set into a box reads back as the window's box rule leaves it,
//    run again on its own result until it changes nothing, as the boxes do
//    (window/ParameterFieldRules.cpp, EventPageRules.cpp, SmsPageBinding.cpp);
//  - the drop-down lists hold the items of the window's forms, start at
//    their forms' item (and the boxes at their forms' text), take an index they do not have as no selection and
//    a text they do not hold as no selection either, unless the user may
//    type into them; radio groups take their last item for an index beyond
//    it (window/WidgetControlAccess.cpp).
// A text that gets past them is one a user, a file or the module can really
// put there. With the rules off, every text and index goes in as it is, as
// a caller that does not clean its texts would leave them.
class RuledControls : public FakeControls
{
public:
    RuledControls();

    void setText(const QString &name, const QString &text) override;
    void setIndex(const QString &name, int index) override;

    // Lists, radio groups, edit boxes and check boxes as the window's forms
    // start them (before the start-up parameter file is decoded into them).
    void startAsTheForms();

    bool rulesOn = false;
    int maxLengthNumber = 13;
    // The number boxes read the SIM wildcard of this gate ("*" without one).
    const GateModel *gateModel = nullptr;
};

class RuledSmsView : public FakeSmsView
{
public:
    void setSlotNumber(int k, const QString &number) override;
    void setSlotText(int k, const QString &text) override;

    bool rulesOn = false;
    int maxLengthNumber = 13;
};

// The gate parameter view over those controls.
class GateParamControls : public GateParamView
{
public:
    explicit GateParamControls(RuledControls &controls) : m_controls(controls) {}
    ControlAccess &controls() override { return m_controls; }
    void playSavedSound() override {}
    void endProgram() override {}

private:
    RuledControls &m_controls;
};
