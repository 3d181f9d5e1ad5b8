#include "gateparams/ParameterRead.h"

#include "engine/EngineContext.h"
#include "engine/EngineState.h"
#include "gateparams/GateModel.h"
#include "gateparams/GateParamRecord.h"

void ParameterRead::store(int k, const QByteArray &number)
{
    m_engine.gateParams().slot(k) = QString::fromLatin1(number);
}

void ParameterRead::queueParamRows()
{
    const EngineState &state = m_engine.state();
    const int top = state.simSize - m_engine.gateModel().paramCount + 1;
    m_engine.state().pendingCommand =
        "AT+CPBR=" + QByteArray::number(top) + ',' + QByteArray::number(state.simSize - 1);
}

void ParameterRead::queueAccessPoint()
{
    m_engine.state().pendingCommand = "AT+CGDCONT?";
}

void ParameterRead::accessPointRead(const QByteArray &)
{
}
