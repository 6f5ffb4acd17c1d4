// The screen drawing contexts and the off-screen layers on a headless window.
#include <gmock/gmock.h>

#include "draw/appstate.h"
#include "draw/colours.h"
#include "draw/gdicalls.h"
#include "draw/layers.h"
#include "draw/screens.h"
#include "draw/windowgeometry.h"
#include "platform/backend/headless/headless.h"
#include "platform/testing.h"
#include "tests/draw/drawsupport.h"

namespace {

using testing::ElementsAre;

// A popup window whose client area is its whole rectangle, with its device context.
struct Client {
  // Declared before dc because members are initialised in this order and GetDC needs the window.
  HWND hwnd;
  HDC dc;
  Client(int w, int h) : hwnd(testwindow(WS_POPUP, 0, 0, w, h)), dc(GetDC(hwnd)) {}
  // Layers and their size are globals that outlive the window. Clearing the size matters to the
  // next test: the size check expects a new 300 x 200 client to count as changed even after
  // another of that size, and an empty client to count as unchanged. The context is released
  // before its window is destroyed.
  ~Client() {
    freebackgroundlayer();
    layerwidth = layerheight = 0;
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
  }
};

TEST(ScreenContexts, FirstPaintBindsTheBackBufferToTheClientArea) {
  Client client(640, 480);
  // setupscreens receives only a device context, so the client size has to be measured first.
  getclientsize(client.hwnd);
  // Forces the first-paint path whatever ran earlier; layoutvalid starts at 1 so that its drop to
  // 0 can be seen.
  screensready = 0;
  layoutvalid = 1;
  GdiRecorder record;
  setupscreens(client.dc);
  EXPECT_EQ(layoutvalid, 0);
  EXPECT_EQ(backbuffer.dc, client.dc);
  EXPECT_EQ(backbuffer.dpix, 96);
  EXPECT_EQ(backbuffer.dpiy, 96);
  EXPECT_EQ(backbuffer.pagew, 640);
  EXPECT_EQ(backbuffer.pageh, 480);
  EXPECT_EQ(backbuffer.usablew, 640);
  EXPECT_EQ(backbuffer.usableh, 480);
  EXPECT_EQ(backbuffer.centrex, 320);
  EXPECT_EQ(backbuffer.centrey, 240);
  EXPECT_STREQ(backbuffer.name.text, "tampon");
  EXPECT_EQ(screencontext.pagew, 1024);
  EXPECT_EQ(screencontext.pageh, 768);
  EXPECT_STREQ(screencontext.name.text, "ecran");
  EXPECT_EQ(copycontext.dpix, 96);
  EXPECT_EQ(copycontext.pagew + copycontext.pageh + copycontext.printw + copycontext.printh, 0);
  EXPECT_EQ(referencecontext.dpix, 300);
  // All the device queries belong to the first paint; the second one below makes no GDI call.
  EXPECT_EQ(record.only({"GetDeviceCaps"}).size(), 8u);
  // A second paint leaves everything as it is.
  record.clear();
  setupscreens(client.dc);
  EXPECT_TRUE(record.calls().empty());

  // The zoom and link colour are spoiled on purpose, to show that usescreenbuffer resets both as
  // well as choosing the current context.
  backbuffer.setpgzoom(2.0f);
  linkcolour = 0;
  usescreenbuffer();
  EXPECT_EQ(currentcontext, &backbuffer);
  EXPECT_EQ(backbuffer.pgzoom, 1.0f);
  EXPECT_EQ(linkcolour, 0xFFFF00u);
  EXPECT_EQ(getcurrentdc(), client.dc);
  // These contexts are global, and the client's device context is released when the test ends, so
  // none of them may keep it.
  backbuffer.setpagedc(nullptr);
  screencontext.setpagedc(nullptr);
  copycontext.setpagedc(nullptr);
}

TEST(OffscreenLayers, FreeingWithoutLayersChangesNothing) {
  GdiRecorder record;
  freebackgroundlayer();
  freestaticlayer();
  freeworklayer();
  EXPECT_TRUE(record.calls().empty());
}

TEST(OffscreenLayers, WorkLayerBuildsTheMissingLayersInOrder) {
  Client client(300, 200);
  GdiRecorder record;
  // Asked only for the top layer, this also makes the two below it: the background is drawn as a
  // framed rectangle, copied into the static layer, and that copy is copied into the working one.
  buildworklayer(client.hwnd, client.dc);
  EXPECT_THAT(record.only({"CreateCompatibleBitmap", "Rectangle", "BitBlt"}),
              ElementsAre("CreateCompatibleBitmap(300,200)=bitmap1", "Rectangle(0,0,300,200)",
                          "CreateCompatibleBitmap(300,200)=bitmap2", "BitBlt(dc3,0,0,300,200,dc2,0,0)",
                          "CreateCompatibleBitmap(300,200)=bitmap3", "BitBlt(dc5,0,0,300,200,dc4,0,0)"));
  // The flags are 0 or 1, so a sum of 3 means all three layers exist.
  EXPECT_EQ(backgroundflag + staticflag + workflag, 3);
  struct Fact {
    int x, y;
    COLORREF colour;
  };
  // The background colour inside a one-pixel black frame, carried up to the working layer.
  const Fact facts[] = {{0, 0, 0x000000},     {299, 0, 0x000000},   {0, 199, 0x000000},
                        {299, 199, 0x000000}, {150, 0, 0x000000},   {150, 199, 0x000000},
                        {1, 1, 0xFFFF00},     {298, 198, 0xFFFF00}, {150, 100, 0xFFFF00}};
  // Corners, edge middles and points just inside the frame are read from every layer, so a copy
  // that is shifted or one pixel short fails.
  for (HBITMAP layer : {backgroundbitmap, staticbitmap, workbitmap})
    for (const Fact& f : facts) EXPECT_EQ(platformtest::bitmappixel(layer, f.x, f.y), f.colour) << f.x << "," << f.y;
}

TEST(OffscreenLayers, SizeCheckKeepsOrRebuildsTheLayers) {
  Client client(300, 200);
  // No size is recorded yet, so the first check reports a change; the second, after the build,
  // reports none and leaves the same bitmaps in place.
  EXPECT_EQ(checklayersize(client.hwnd, client.dc), 1);
  buildstaticlayer(client.hwnd, client.dc);
  HBITMAP background = backgroundbitmap, still = staticbitmap;
  EXPECT_EQ(checklayersize(client.hwnd, client.dc), 0);
  EXPECT_EQ(backgroundbitmap, background);
  EXPECT_EQ(staticbitmap, still);
  SetWindowPos(client.hwnd, nullptr, 0, 0, 320, 210, SWP_NOZORDER);
  EXPECT_EQ(checklayersize(client.hwnd, client.dc), 1);
  // After a resize the background is already there again at the new size, but the static layer is
  // only dropped and waits for its own build call.
  EXPECT_EQ(staticflag, 0);
  EXPECT_EQ(backgroundflag, 1);
  EXPECT_EQ(layerwidth, 320);
  EXPECT_EQ(layerheight, 210);
  // A new working layer: one bitmap made, one copy.
  buildstaticlayer(client.hwnd, client.dc);
  buildworklayer(client.hwnd, client.dc);
  // The recorder starts after the first working layer was made, so that bitmap has no number and
  // its deletion shows as "bitmap?".
  GdiRecorder record;
  // Calling this again always replaces the working layer: the old bitmap goes and a new one is
  // filled from the static layer, which is reused and not redrawn.
  buildworklayer(client.hwnd, client.dc);
  EXPECT_THAT(record.only({"CreateCompatibleBitmap", "BitBlt", "DeleteObject"}),
              ElementsAre("DeleteObject(bitmap?)", "CreateCompatibleBitmap(320,210)=bitmap1",
                          "BitBlt(dc2,0,0,320,210,dc1,0,0)"));
}

TEST(OffscreenLayers, EmptyClientAreaBuildsNoLayerAndCopiesNothing) {
  Client client(0, 0);
  GdiRecorder record;
  // An empty client matches the cleared layer size of 0 x 0, so no change is reported.
  EXPECT_EQ(checklayersize(client.hwnd, client.dc), 0);
  buildstaticlayer(client.hwnd, client.dc);
  buildworklayer(client.hwnd, client.dc);
  EXPECT_EQ(backgroundflag + staticflag + workflag, 0);
  EXPECT_EQ(workbitmap, nullptr);
  EXPECT_TRUE(record.only({"CreateCompatibleBitmap", "BitBlt", "Rectangle"}).empty());
  // Layers of a client area that shrinks to nothing go, and none comes back.
  SetWindowPos(client.hwnd, nullptr, 0, 0, 50, 40, SWP_NOZORDER);
  // Growing to 50 x 40 makes layers possible, which gives the shrink below something to remove.
  buildworklayer(client.hwnd, client.dc);
  EXPECT_EQ(workflag, 1);
  SetWindowPos(client.hwnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER);
  // Going back to nothing counts as a change, and the build that follows must leave all three
  // flags at 0.
  EXPECT_EQ(checklayersize(client.hwnd, client.dc), 1);
  buildworklayer(client.hwnd, client.dc);
  EXPECT_EQ(backgroundflag + staticflag + workflag, 0);
}

}  // namespace
