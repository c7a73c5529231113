# Placeholder: the 8 x 14 font table is generated at build time (see screen/).
set(KESTRAN_FONT_SOURCE "")
