#pragma once

#include "engine/Operation.h"

#include <QByteArray>
#include <functional>

class GateWriteChain;
class ParameterRead;
class PhoneBookView;

// The phone book's side of the SIM: the Load and Save buttons, the write of
// the user area, one position per "OK" (`PhoneBookWrite`), and the rows that
// come back from a read, PARAM rows going to the parameter record.
class PhoneBookTransfer : public Operation
{
public:
    // "ERROR" replies to one position that are answered by writing it
    // again; the next one stops the write.
    static constexpr int MaxRefusals = 3;
    // Quiet time before a read, after the receive buffer is flushed.
    static constexpr int ReadSettleMs = 1000;

    PhoneBookTransfer(EngineContext &engine, PhoneBookView &view, ParameterRead &parameters,
                      GateWriteChain &gateWrite);

    // Applying gate parameter slot k to the controls, and encoding it from
    // them; the window provides both.
    void setGateParamCodec(std::function<void(int)> decode, std::function<void(int)> encode);

    // `LoadPHONEClick`: reads the user area into the list.
    void loadClick();
    // `SavePhoneClick`: PARAM2, the gate write chain, then the user area
    // from the list, then the read-back.
    void saveClick();

    bool writing() const { return m_writing; }
    bool replaceList() const { return m_replaceList; }
    void setReplaceList(bool replace) { m_replaceList = replace; }
    // A read of the list has been sent and its final "OK" has not come.
    bool reading() const { return m_reading; }

    bool running() const override { return m_writing; }
    QString description() const override;
    void abandon() override;

    // Starts the write at position 0; the running "OK" writes position 1.
    void beginWriting();
    // One position on "OK" while `writing()`.
    void writeStep();
    // "ERROR" while writing: the same position is written again, a few times.
    void refused();
    // A "+CPBR" row while a read runs.
    void row(const QByteArray &line);
    // The "OK" that ends a read.
    void readEnded();

private:
    void giveUp(int position);
    // A line in `Monitor` for the rows past the user area, which the SIM has
    // no positions for.
    void reportRowsLeftOut(int userArea);
    int userArea() const;
    void startRead(const QByteArray &command);

    PhoneBookView &m_view;
    ParameterRead &m_parameters;
    GateWriteChain &m_gateWrite;
    std::function<void(int)> m_decode;
    std::function<void(int)> m_encode;
    bool m_writing = false;
    bool m_replaceList = false;
    bool m_reading = false;
    int m_refusedPosition = -1;
    int m_refusals = 0;
};
