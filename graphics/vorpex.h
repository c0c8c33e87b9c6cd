// VORPEX, the SVGA graphics library: every operation, one header per operation group. The
// library runs on the machine bound to the program (pc::MachineBinding, platform/platform.h).
#pragma once

#include "graphics/display/clear.h"           // clearing the screen or viewport, default colour
#include "graphics/display/graphics_state.h"  // the library's state record and register records
#include "graphics/display/interrupts.h"      // software interrupts with the state's registers
#include "graphics/display/page_copy.h"       // copying a whole video page
#include "graphics/display/palette.h"         // the colours that pixel values stand for
#include "graphics/display/pixels.h"          // the pixel road: set and read one pixel
#include "graphics/display/reset.h"           // start-of-program state of machine and library
#include "graphics/display/screen_mode.h"     // entering and leaving display modes
#include "graphics/display/text_cursor.h"     // the text cursor and text cells
#include "graphics/draw/bitmaps.h"            // capture and put at one bit per pixel
#include "graphics/draw/circles.h"            // circles, arcs and ellipses
#include "graphics/draw/flood_fill.h"         // flood fill around a seed point
#include "graphics/draw/images.h"             // capture and put of screen rectangles
#include "graphics/draw/lines.h"              // straight lines and rectangles
#include "graphics/draw/viewport.h"           // the rectangle drawing is confined to
#include "graphics/mouse/mouse_pick.h"        // picking a point or a box with the mouse
#include "graphics/mouse/mouse_setup.h"       // finding and measuring the mouse driver
#include "graphics/printer/printer.h"         // printer output and screen dumps
#include "graphics/text/text_input.h"         // line and number input in graphics modes
#include "graphics/text/text_output.h"        // text output in graphics modes
