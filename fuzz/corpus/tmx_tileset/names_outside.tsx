<tileset firstgid="1" source="../../../../etc/passwd"/><tileset name="t" columns="1"><image source="/etc/passwd" width="1" height="1"/></tileset>
