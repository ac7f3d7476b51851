"""The shared colours of all artwork: one warm, friendly palette."""

INK = (62, 40, 34)            # every outline
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
NAVY = (0, 42, 80)            # the main window's own background
NAVY_LIGHT = (28, 78, 128)
CREAM = (255, 244, 222)

FEATHER = (232, 150, 76)      # the owl's body
FEATHER_SHADE = (204, 120, 56)
FEATHER_DARK = (168, 92, 44)  # tufts and wings
FEATHER_LIGHT = (246, 184, 112)
FACE_DISC = (255, 234, 204)   # round the eyes
BEAK = (255, 200, 56)
BEAK_SHADE = (226, 150, 30)
BLUSH = (250, 150, 150)
FEET = (250, 176, 60)

DIAL = (232, 232, 232)        # the light grey clock face
DIAL_SHADE = (214, 214, 218)
RIM = (250, 204, 72)          # gold ring round the face
RIM_SHADE = (214, 156, 40)
DOT = (70, 60, 80)

BALLOON_SHADOW = (214, 218, 230)
GROUND = (226, 230, 236)

GOLD = (250, 204, 56)
GOLD_SHADE = (212, 150, 24)
GOLD_LIGHT = (255, 240, 170)
RED = (222, 52, 60)
RED_DARK = (178, 32, 46)
RED_LIGHT = (246, 118, 120)
GREEN = (40, 168, 72)
GREEN_DARK = (20, 116, 48)
GLASS = (214, 236, 250)
SAND = (240, 196, 96)
WOOD = (176, 112, 60)
WOOD_LIGHT = (212, 150, 90)

BUTTON_FACE = (212, 208, 200)  # under the glyphs' transparent pixels
FRAME_GREY = (150, 150, 156)
FRAME_LIGHT = (222, 222, 228)
TEXT = (40, 36, 40)
