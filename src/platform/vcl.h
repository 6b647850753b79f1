// Everything of the platform layer in one include.
#pragma once

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/conversions.h"
#include "platform/picture.h"
#include "platform/show_message.h"
#include "platform/vcl_types.h"
