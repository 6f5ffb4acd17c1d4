// The rules pages in the whole game: they open on page 1 every time, load each picture once and keep it.
#include "draw/loadedbitmap.h"
#include "tests/app/e2e/e2e_support.h"

namespace {

using namespace e2e;

// Pictures are loaded page by page, at the first showing. The steps visit pages 1 to 3, leave,
// open the pages again and then walk to the end, so both the late loading and the keeping of
// pictures are seen.
TEST_F(GameTest, TheRulesPagesOpenOnPageOneAndKeepTheirPictures) {
  EXPECT_EXIT(
      {
        startrun();
        Player& p = player();
        p.settle();
        p.then([] {
          check(pagebitmaps[0].owns == 0, "no picture is loaded before the pages are shown");
          clickcontrol(barrules);
        });
        p.settle();
        static HBITMAP first = nullptr;
        p.then([] {
          check(programmode == 6 && rulespage == 1, "? opens page 1");
          // Pictures are indexed from 0 and pages from 1, so page 1 uses entry 0.
          check(pagebitmaps[0].owns == 1 && pagebitmaps[0].width == 2364, "page 1 shows its picture");
          check(pagebitmaps[1].owns == 0, "page 2's picture waits for its page");
          // The handle is kept to compare after the pages are reopened. An unchanged handle shows
          // that the picture was kept and not replaced by a second load.
          first = pagebitmaps[0].bitmap;
          clickcontrol(barnextpage);
        });
        p.settle();
        p.then([] { clickcontrol(barnextpage); });
        p.settle();
        p.then([] {
          check(rulespage == 3 && pagebitmaps[2].owns == 1, "> turns to page 3 and loads its picture");
          clickcontrol(barreturn);
        });
        p.settle();
        p.then([] { clickcontrol(barrules); });
        p.settle();
        p.then([] {
          check(programmode == 6 && rulespage == 1, "opening the pages again shows page 1, not the last one");
          check(pagebitmaps[0].bitmap == first, "page 1 keeps the picture it loaded");
        });
        for (int k = 0; k < 8; ++k) {  // every page painted on its way
          // Eight clicks from page 1 end on page 9. The settle after each click lets that page
          // paint, and painting is what loads its picture.
          p.then([] { clickcontrol(barnextpage); });
          p.settle();
        }
        p.then([] {
          check(rulespage == 9, "the last page is 9");
          int loaded = 0;
          // The flag is 1 for a loaded picture, so the sum is the number of pictures held.
          for (const LoadedBitmap& b : pagebitmaps) loaded += b.owns;
          check(loaded == 9, "every page shown holds its picture");
          // One more click past the end; the next step checks that the page number stays at 9.
          clickcontrol(barnextpage);
        });
        p.settle();
        p.then([] {
          check(rulespage == 9, "> stops at the last page");
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
