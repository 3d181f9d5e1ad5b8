#include "ui_EventsPage.h"
