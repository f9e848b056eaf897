# Writes the bytes of a file as a C array's initialiser, 16 to a line:
#   cmake -DIN=data/ja-model.bin -DOUT=ja_model_data.inc -P embed_file.cmake
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" hex "${hex}")
file(WRITE "${OUT}.tmp" "// Made from ${IN} by cmake/embed_file.cmake; do not edit.\n${hex}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
