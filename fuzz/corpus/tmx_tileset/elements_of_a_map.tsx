<tileset name="t"><layer name="inner" width="3" height="1"><data encoding="base64" compression="zlib">eJxjZGBgAAAADgAD</data></layer><map width="-1" height="1e30"/></tileset>
