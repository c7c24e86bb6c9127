/*
 * Application-wide setup; here this consists of latching wheel turns for the whole application.
 */
#include "platform/windows/applicationsetup.h"

#include "platform/windows/wheelturn.h"

#include <QApplication>

void setUpApplication(QApplication &app)
{
    latchWheelTurns(app);
}
