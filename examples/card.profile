# A card of profile a with 1 MiB of memory and a 320 x 240 mode of its own, 150h:
#   VORPEX_ADAPTER=examples/card.profile build/vorpex examples/card.vorpex
base = a
vram_kb = 1024
oem = EXAMPLE CARD
mode 150 model = packed256
mode 150 resolution = 320x240
mode 150 cell = 8x8
modes = 101 150 13
