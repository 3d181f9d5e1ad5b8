#pragma once

#include "gateparams/GateParamLayout.h"

#include <QString>
#include <optional>

class ControlAccess;
class EngineWindow;
class GateParamRecord;
struct LanguageTexts;
struct GateModel;

// Turns the gate parameter slots into the states of the window's controls
// and back, by the slot layouts of GateParamLayout. Decoding slot 1 also
// sets the gate model state. Slots 14 and 15 are carried, never converted.
class GateParamCodec
{
public:
    // Whether a decoding tells the user about a field that is not a number.
    enum class Report { Show, Quiet };

    GateParamCodec(GateParamRecord &record, GateModel &model, ControlAccess &controls, EngineWindow &window);

    // Fills the controls from slot k. A slot of the wrong length is replaced
    // by its default first, with the load error shown. Returns false when a
    // field that must be a number is not: decoding stops at that field, the
    // user is shown the conversion error (unless Quiet) and the slot does
    // not count as loaded.
    bool decode(int k, Report report = Report::Show);
    // The slots it converts.
    GateParamRecord &record() { return m_record; }
    const GateParamRecord &record() const { return m_record; }
    // Rebuilds slot k from the controls. A slot of fixed length always keeps
    // its length: a field whose control cannot show the value that came in
    // is written back as it came.
    void encode(int k);

    // The message texts; built-in until set.
    void setTexts(const LanguageTexts *texts);
    // What a decoding shows when a number field holds something else.
    QString conversionError(const QString &text) const;

private:
    bool decodeLayout(int k);
    bool decodeNumber(int k);
    QString encodeLayout(int k) const;
    // A field's text from its control; std::nullopt when the control shows
    // no value.
    std::optional<QString> encodeField(const GateParamLayout::Field &field) const;
    // The field as the slot holds it now (or as its default does, when the
    // slot has not its length).
    QString fieldAsItCame(const GateParamLayout::SlotLayout &slotLayout, const GateParamLayout::Field &field) const;
    void setModelState(const QString &slot1);
    // Models 6, 7, 9 and 8 use `CLIPBGB`, `DTMFOUT` and `echoN`.
    bool telitControls() const;
    void reportConversion(const QString &text);

    GateParamRecord &m_record;
    GateModel &m_model;
    ControlAccess &m_controls;
    EngineWindow &m_window;
    Report m_report = Report::Show;
    const LanguageTexts *m_texts;
};
