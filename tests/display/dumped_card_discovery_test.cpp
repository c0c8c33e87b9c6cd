// FindVesaMode on a card given by its dump, and on the profile vorpex-cardimport makes of it:
// each OEM mode is found or skipped as its attributes and colours say.
#include <ostream>

#include "graphics/display/screen_mode.h"
#include "machine/video/card_dump.h"
#include "machine/video/profile_writer.h"
#include "tests/display/display_fixture.h"
#include "tests/support/card_dump_fixture.h"

namespace display_test {
namespace {

// What the search leaves: its result and the state fields it sets.
struct Found {
  float mode, biosMode, bitsPerPixel, planes;
  friend bool operator==(const Found&, const Found&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << "mode " << f.mode << ", biosMode " << f.biosMode << ", bitsPerPixel "
              << f.bitsPerPixel << ", planes " << f.planes;
  }
};

struct Request {
  const char* what;
  int16_t directAccess;
  float width, height, colors;
  Found found;
};

// The dumped modes: 150h 320 x 240 x 8 bits, 151h 640 x 480 x 8 without BIOS output, 152h
// 800 x 600 planar, 153h text 132 x 43, 154h to 156h 640 x 480 in 15, 16 and 24 bits, 157h
// 320 x 240 in 32 bits, 207h 848 x 480 x 8, 13h. bitsPerPixel and planes stay 0 when nothing
// is found.
const Request kRequests[] = {
    {"an OEM 320 x 240 mode, direct", 1, 320, 240, 256, {0x150, 0, 8, 1}},
    {"an OEM 320 x 240 mode, BIOS", 0, 320, 240, 256, {0x150, 0, 8, 1}},
    {"direct access does not need BIOS output", 1, 640, 480, 256, {0x151, 0, 8, 1}},
    {"BIOS access skips the mode without BIOS output and settles for 15 bits as 512 colours",
     0,
     640,
     480,
     256,
     {0x154, 0, 9, 1}},
    {"2^15 colours fit no 16-bit count: nothing is found", 1, 640, 480, 32768, {-1, 0, 0, 0}},
    {"planar 16 colours", 0, 800, 600, 16, {0x152, 0, 4, 4}},
    {"a text mode in characters", 0, 132, 43, 16, {0x153, 0, 4, 4}},
    {"an OEM number above 1FFh", 1, 848, 480, 256, {0x207, 0, 8, 1}},
    {"32 bits match no colour count", 1, 320, 240, 16777216, {-1, 0, 0, 0}},
    {"a BIOS mode in the list", 0, 320, 200, 256, {0x13, 0, 8, 1}},
    {"no mode of the resolution", 1, 1024, 768, 256, {-1, 1, 0, 0}},
};

TEST_F(DisplayTest, FindVesaModeSeesADumpedCardAndItsImportedProfileAlike) {
  const std::string dump = testing_support::OemCardDump().text();
  const std::string profile =
      pc::ProfileText(pc::ParseCardDump(dump, "card.dump"), "made from card.dump");
  for (const std::string& adapter : {dump, profile}) {
    for (const Request& r : kRequests) {
      SCOPED_TRACE(std::string(r.what) + (&adapter == &dump ? " (dump)" : " (profile)"));
      start(adapter);
      gs().directAccess = r.directAccess;
      Found found{};
      vorpex::FindVesaMode(found.mode, r.width, r.height, r.colors);
      found.biosMode = gs().biosMode;
      found.bitsPerPixel = gs().bitsPerPixel;
      found.planes = gs().planes;
      EXPECT_EQ(found, r.found);
    }
  }
}

// The library's 256-colour modes on cards of other kinds, from their dumps and from the profiles
// made of them: a card that lists the CGA and 1-bit modes (which are never chosen), a VBE 1.2
// card with its list in the block, and a card without a linear frame buffer.
TEST_F(DisplayTest, FindVesaModeOnCardsOfEveryKind) {
  struct Card {
    const char* what;
    const testing_support::CardDump& dump;
    float found640, found800, found1024;  // modes 14, 16 and 18
  };
  const Card cards[] = {
      {"CGA and 1-bit modes listed", testing_support::StandardModesCardDump(), 0x101, 0x103, -1},
      {"VBE 1.2", testing_support::Vbe12CardDump(), 0x101, 0x103, 0x105},
      {"no linear frame buffer", testing_support::NoLinearCardDump(), 0x101, 0x103, 0x105},
  };
  for (const Card& card : cards) {
    const std::string dump = card.dump.text();
    const std::string profile = pc::ProfileText(pc::ParseCardDump(dump, "card.dump"), "made");
    for (const std::string& adapter : {dump, profile}) {
      for (const int16_t directAccess : {1, 0}) {
        SCOPED_TRACE(std::string(card.what) + (&adapter == &dump ? " (dump)" : " (profile)") +
                     (directAccess ? ", direct" : ", BIOS"));
        start(adapter);
        const float wanted[][3] = {
            {640, 480, card.found640}, {800, 600, card.found800}, {1024, 768, card.found1024}};
        for (const auto& [width, height, mode] : wanted) {
          gs().directAccess = directAccess;
          float found = 0;
          vorpex::FindVesaMode(found, width, height, 256);
          EXPECT_EQ(found, mode) << width << " x " << height;
        }
      }
    }
  }
}

}  // namespace
}  // namespace display_test
